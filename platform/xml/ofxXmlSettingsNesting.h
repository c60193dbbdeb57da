#pragma once

// How deep TinyXML would nest the elements of a NUL-terminated text, worked out without
// building them: TinyXML parses, prints and frees nested elements recursively, so a file nested
// deep enough would exhaust the stack. Follows TinyXML's own reading rules, with its own
// primitives, up to the point where TinyXML would stop with an error. Returns the depth of the
// deepest element (0 for none), or limit + 1 as soon as the text goes deeper than limit.
int tinyXmlNestingDepth(const char* text, int limit);

#pragma once

#include <tinyxml.h>

#include <algorithm>

// The depth of the deepest element TinyXML built (top-level elements at 1), walked without
// recursion so that it also measures trees too deep for TinyXML's own recursive walks.
inline int tinyXmlTreeDepth(const TiXmlDocument& document) {
    int deepest = 0;
    int depth = 0;
    const TiXmlNode* node = document.FirstChild();
    while (node) {
        if (node->ToElement()) {
            deepest = std::max(deepest, depth + 1);
        }
        if (node->FirstChild()) {
            node = node->FirstChild();
            ++depth;
            continue;
        }
        while (node && !node->NextSibling()) {
            node = node->Parent();
            --depth;
        }
        if (node) {
            node = node->NextSibling();
        }
    }
    return deepest;
}

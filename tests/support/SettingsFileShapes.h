#pragma once

#include <cstddef>
#include <string>

// Settings files of a chosen size and depth for either reader: in the layout its save prints
// ("printed", so that a save writes them back byte for byte), or packed on one line as a person
// or another program might write them. The values a save writes come first in the top-level
// element `settings`; after them come filler elements <b>...</b>, either beside the values
// (depth 2) or at the bottom of a chain of <a> elements.
struct SettingsLayout {
    std::string declaration;  // printed before the first element
    std::string indent;       // one level of nesting
    std::string values;       // the elements a save writes into, one a line, unindented
};

// The position file of a frame at (11, 22), 333 x 244.
inline SettingsLayout positionFileLayout() {
    return {"", "    ",
            "<x>11.000000000</x>\n<y>22.000000000</y>\n<w>333.000000000</w>\n"
            "<h>244.000000000</h>\n"};
}

// The panel settings file of the application's panel with "Threshold" at 2.5.
inline SettingsLayout panelSettingsLayout() {
    return {"<?xml version=\"1.0\"?>\n", "\t", "<Threshold>2.5</Threshold>\n"};
}

namespace settings_file_shapes {

inline std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// head + filler elements + tail, exactly size bytes; the last filler's text takes up the rest.
// With size 0, a single filler.
template <typename Line>
std::string filled(const std::string& head, const std::string& tail, Line line, std::size_t size) {
    const std::size_t unit = line("0").size();
    if (size == 0) return head + line("0") + tail;
    std::string body;
    while (head.size() + body.size() + 2 * unit + tail.size() <= size) body += line("0");
    const std::size_t rest = size - head.size() - body.size() - tail.size();
    return head + body + line(std::string(rest - unit + 1, 'x')) + tail;
}

}  // namespace settings_file_shapes

// Elements nested depth deep (`settings` at 1, the fillers at depth), exactly size bytes (a single
// filler with size 0), printed or packed. Depth 2 is a flat file.
inline std::string settingsFile(const SettingsLayout& layout, int depth, std::size_t size,
                                bool printed) {
    using settings_file_shapes::repeated;
    const std::string newline = printed ? "\n" : "";
    auto indent = [&](int level) { return printed ? repeated(layout.indent, level) : ""; };
    std::string head = layout.declaration + "<settings>" + newline;
    for (std::size_t start = 0; start < layout.values.size();) {
        const std::size_t end = layout.values.find('\n', start);
        head += indent(1) + layout.values.substr(start, end - start) + newline;
        start = end + 1;
    }
    std::string tail = "</settings>\n";
    for (int level = 1; level < depth - 1; ++level) {
        head += indent(level) + "<a>" + newline;
        tail = indent(level) + "</a>" + newline + tail;
    }
    const std::string fillerIndent = indent(depth - 1);
    return settings_file_shapes::filled(
        head, tail,
        [&](const std::string& text) { return fillerIndent + "<b>" + text + "</b>" + newline; },
        size);
}

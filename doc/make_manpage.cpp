// Writes the manual page: the template doc/zub.1.in with its @PROCEDURES@
// line replaced by the help texts (the index F1 shows, built as zub builds
// it at start: the built-in texts, then those of the plugin and extra
// procedures, so the page and the help cannot drift apart) and
// @ZUB_VERSION@ and @ZUB_DATE@ by the values given.
//
//   make_manpage TEMPLATE OUTPUT VERSION DATE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/extra_procedures.h"
#include "help/help.h"
#include "help/help_index.h"

namespace {

// text as roff takes it literally: backslashes escaped, a leading dot or
// quote (a request) made plain.
std::string roffLine(const std::string& text) {
    std::string out;
    if (!text.empty() && (text[0] == '.' || text[0] == '\''))
        out += "\\&";
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// One procedure: a subsection named for it and its title, then the body.
// Lines that start at the margin are running text, filled as roff fills;
// indented lines (tables, examples) keep their columns, less the two blanks
// the page's own indentation replaces.
void writeProcedure(std::ostream& out, const HelpEntry& help) {
    const std::vector<std::string>& lines = help.text.lines;
    out << ".SS \\fB" << help.name << "\\fP: " << roffLine(lines.front()) << "\n";
    bool keepColumns = false;
    bool first = true;
    for (std::size_t i = 1; i < lines.size(); i++) {
        const std::string& line = lines[i];
        if (first && line.empty()) {
            first = false;
            continue;
        }
        first = false;
        const bool indented = !line.empty() && line[0] == ' ';
        if (indented != keepColumns) {
            out << (indented ? ".nf\n" : ".fi\n");
            keepColumns = indented;
        }
        if (line.empty())
            out << ".PP\n";
        else
            out << roffLine(indented && line.rfind("  ", 0) == 0 ? line.substr(2) : line) << "\n";
    }
    if (keepColumns)
        out << ".fi\n";
}

std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_manpage TEMPLATE OUTPUT VERSION DATE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make_manpage: cannot read " << argv[1] << "\n";
        return 1;
    }
    buildHelpIndex();
    registerDynamicProcedures();
    std::ostringstream page;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "@PROCEDURES@") {
            for (const HelpEntry& h : helpIndex().all())
                if (!h.name.empty())
                    writeProcedure(page, h);
            continue;
        }
        page << replaceAll(replaceAll(line, "@ZUB_VERSION@", argv[3]), "@ZUB_DATE@", argv[4]) << "\n";
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    if (!out.flush()) {
        std::cerr << "make_manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

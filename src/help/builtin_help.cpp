/*
 * Joins the four groups of help texts on the first call into one static table, which every
 * returned span views.
 */
#include "help/builtin_help.h"

#include <vector>

#include "help/help_texts.h"

std::span<const BuiltinHelp> builtinHelp() {
    static const std::vector<BuiltinHelp> all = [] {
        std::vector<BuiltinHelp> v;
        for (auto part : {fileAndEditHelp(), moveHelp(), dataHelp(), toolsHelp()})
            v.insert(v.end(), part.begin(), part.end());
        return v;
    }();
    return all;
}

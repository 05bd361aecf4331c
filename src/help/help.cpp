#include "help/help.h"

#include <string>
#include <utility>
#include <vector>

#include "core/pending_message.h"
#include "core/procedure_lists.h"

namespace {

// The registered texts; member function pointers compare only for equality.
std::vector<std::pair<ProcedurePtr, std::string>>& helpTexts() {
    static std::vector<std::pair<ProcedurePtr, std::string>> texts;
    return texts;
}

std::string* findHelp(ProcedurePtr p) {
    for (auto& [proc, text] : helpTexts())
        if (proc == p)
            return &text;
    return nullptr;
}

}  // namespace

void buildHelpIndex() {}

int addHelp(const char* text, int length, ProcedurePtr p) {
    std::string t(text, static_cast<std::size_t>(length));
    if (std::string* old = findHelp(p))
        *old = std::move(t);
    else
        helpTexts().emplace_back(p, std::move(t));
    return 0;
}

int showHelp(ProcedurePtr p) {
    if (!findHelp(p)) {
        setPendingMessage("No help");
        return -4;
    }
    return 0;
}

int helpForLastProcedure() { return showHelp(lastProcedure); }

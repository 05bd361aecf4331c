/*
 * Holds the one installed host pointer and falls back to a quiet host while it is null, so callers
 * need no null check.
 */
#include "help/help_host.h"

#include "core/pending_message.h"

namespace {

class QuietHost : public HelpHost {
  public:
    // Any value but 0 counts as failure, so showWithPager reports it and returns 1.
    int runPager(const std::vector<std::string>&) override { return -1; }
    void screenResized() override {}
    void repaintEditors() override {}
    void message(const char* text) override { setPendingMessage(text); }
};

QuietHost quietHost;
HelpHost* installed = nullptr;

}  // namespace

HelpHost& helpHost() { return installed ? *installed : quietHost; }

void installHelpHost(HelpHost* host) { installed = host; }

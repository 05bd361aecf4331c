// Backward runs another filter (its inner filter, owned) in the opposite
// direction: it reads with the inner filter's write step and writes with its
// read step, so its two sizes are the inner filter's, swapped.
#pragma once

#include <memory>

#include "datatypes/filter.h"

class Backward : public Filter {
  public:
    // Wraps inner (owned; may be null, which makes the Backward failed).
    explicit Backward(Filter* inner);

    std::unique_ptr<Filter> inner;  // the filter whose direction is reversed
    std::string confbuf;            // rebuilt by each conf call

    // Attaches itself and the inner filter.
    int attach(ScreenPart* d) override;
    // The inner filter's registered name, ":" and its conf text.
    std::string conf() override;
    int setfilebytes(int n) override;
    int setscreenbytes(int n) override;
    Filter* clone() const override;
    int readfixed(const unsigned char* in, unsigned char* out) override;
    int writefixed(const unsigned char* in, unsigned char* inout) override;
    bool equals(Filter* other) override;
    int screentofile(int i) override;
    int filetoscreen(int i) override;

    // Registry constructor: conf "Name:innerconf"; the inner filter is made
    // by Name's constructor with the sizes swapped. Failed without ":", with
    // an unknown name, or when the inner filter fails.
    static Filter* make(int filebytes, int screenbytes, const char* conf, ScreenPart* owner);

  private:
    Backward(const Backward& other);
    // Sizes and label from the inner filter.
    void takeinner();
};

// Help text of the procedure backward in the dynamic procedure table.
extern const char backwardhelp[];

// A Filter transforms the bytes of one item between the file and a datatype:
// read takes file-side bytes to the datatype side, write takes them back.
// Each filter knows its two item sizes (file side and datatype side); a
// datatype's chain of filters derives its file-side size from the size the
// datatype wants. The datatype owns its filters; a filter owns only its label
// (and whatever its subclass adds).
#pragma once

#include <cstdint>
#include <string>

class ScreenPart;

class Filter {
  public:
    Filter() = default;
    Filter(const char* name, int32_t filebytes, int32_t screenbytes)
        : name(name), screenbytes(screenbytes), filebytes(filebytes) {}

    ScreenPart* owner = nullptr;  // the datatype whose chain holds the filter; set by attach
    const char* name = "";        // the registry's copy of the kind's name; not owned
    std::string label;            // identifies the filter with its settings ("r1")
    int32_t screenbytes = 0;      // bytes handed towards the datatype (read output)
    int32_t filebytes = 0;        // bytes taken from the file side (read input)
    int32_t failed = 0;           // non-zero while the settings are impossible

    // owner = d. Returns 0.
    virtual int attach(ScreenPart* d);
    // The configuration text written in datatype files and handed to the
    // constructor. Base: empty.
    virtual std::string conf();
    virtual int isfailed() { return failed; }
    // Take n file-side bytes: set both sizes, answer screenbytes; < 0 refuses.
    virtual int setfilebytes(int n) = 0;
    // The next stage wants n bytes: set both sizes, answer filebytes; < 0 refuses.
    virtual int setscreenbytes(int n) = 0;
    // Deep copy without owner.
    virtual Filter* clone() const = 0;
    virtual ~Filter() = default;
    // File side to datatype side: n input bytes offered (may be lowered to the
    // bytes used); returns the bytes written to out. Base: readfixed.
    virtual int read(const unsigned char* in, int& n, unsigned char* out);
    // Datatype side to file side: inout holds the current file bytes and gets
    // the new ones; returns the file-side byte count. Base: writefixed.
    virtual int write(const unsigned char* in, int& n, unsigned char* inout);
    virtual int readfixed(const unsigned char* in, unsigned char* out);
    virtual int writefixed(const unsigned char* in, unsigned char* inout);
    // Same label text and the same two sizes.
    virtual bool equals(Filter* other);
    // May the filter be removed. Base: true.
    virtual bool wantaway() { return true; }
    // Index of datatype-side byte i in the filter's input.
    virtual int screentofile(int i);
    // The inverse mapping.
    virtual int filetoscreen(int i);

  protected:
    Filter(const Filter&) = default;
    Filter& operator=(const Filter&) = default;
};

// Constructor of a registered filter kind: (filebytes, screenbytes, conf text,
// owning datatype) to a new filter, or null. A filter that comes back with
// failed set must be destroyed by the caller.
using FilterConstructor = Filter* (*)(int filebytes, int screenbytes, const char* conf,
                                      ScreenPart* owner);

"""The kinds of field the layouts are made of, named by what they show."""
from zubda import (Ascii, BitContain, BitFlags, Composed, Digit, Duplicate, Empty, Repeat, Reverse,
                   Signed, Skip, Time, Translate)


def byteorder(n, big):
    return [Reverse(1)] if big and n > 1 else []


def dec(n, label, big=False):
    """Unsigned decimal number."""
    return Digit(n, 10, label, byteorder(n, big))


def hexa(n, label, big=False):
    """Unsigned hexadecimal number."""
    return Digit(n, 16, label, byteorder(n, big))


def signed(n, label, big=False):
    return Signed(n, label, byteorder(n, big))


def text(n, label):
    return Ascii(n, label)


def utf16(chars, label):
    """UTF-16LE text shown one character a code unit (the high bytes kept as they are)."""
    return Ascii(chars, label, [Skip(1, 1)])


def hexbytes(n, label):
    """n bytes in hexadecimal, in file order."""
    return Repeat(n, Digit(1, 16), label)


def reserved(n, label, showas='#'):
    """Bytes nobody needs to read, shown as one mark."""
    return Empty(n, showas, label)


def time32(label):
    return Time(4, label)


def flags(n, label, slots, separator=''):
    """A bit mask: the names of bits 0, 1, ... (empty for bits without one)."""
    return BitFlags(n, slots, label, separator)


def code(n, label, names, big=False, default='?'):
    """A value the format defines codes for, shown as the code's name."""
    order = 'big' if big else 'little'
    t = Translate([(v.to_bytes(n, order), name) for v, name in names.items()], default)
    return Ascii(t.labelbytes(), label, [t])


def numbered(n, label, names, big=False):
    """A code shown both as its number (hexadecimal) and its name: one field, two views of its bytes."""
    return Composed([hexa(n, label, big), code(n, label, names, big)], label, [Duplicate(2)])


def guid(label):
    """A GUID as written in text: three groups least significant byte first, then eight bytes in order."""
    return Composed([hexa(4, 'Data1'), hexa(2, 'Data2'), hexa(2, 'Data3'),
                     hexa(2, 'Data4', big=True), hexa(6, 'Data4', big=True)], label)


def uuid(label):
    """A UUID stored in network byte order, in its text groups."""
    return Composed([hexa(4, 'time_low', True), hexa(2, 'time_mid', True), hexa(2, 'time_hi', True),
                     hexa(2, 'clock_seq', True), hexa(6, 'node', True)], label)


def bits(members, widths, label):
    """Fields of bits packed least significant first, each shown on its own."""
    return BitContain(members, widths, label)


def record(label, members):
    return Composed(members, label)


def repeat(n, sub, label):
    return Repeat(n, sub, label)

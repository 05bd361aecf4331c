"""Datatypes and filters written in zub's datatype description notation.

Each class stands for one registered datatype or filter kind and writes
itself exactly as zub's own writer does (savedatatype): the name, the
datatype-side and file-side sizes, the base, the members of a record, the
conf text, the filters, the label and the spacing. Sizes follow from the
leaves and the filters, so a layout names only what each field is.
"""


class Filter:
    name = ''

    def filebytes(self, screenbytes):
        return screenbytes

    def conf(self):
        return ''

    def describe(self, screenbytes):
        return '%s(%d,%d,"%s")' % (self.name, self.filebytes(screenbytes), screenbytes, self.conf())


class Reverse(Filter):
    """Byte order: units of `unit` bytes in reverse order (1: most significant first)."""
    name = 'Reverse'

    def __init__(self, unit=1):
        self.unit = unit

    def conf(self):
        return str(self.unit)


class Skip(Filter):
    """Keeps `after` bytes, drops `skip`, over and over (UTF-16 text as one byte a character)."""
    name = 'Skip'

    def __init__(self, after, skip):
        self.after, self.skip = after, skip

    def filebytes(self, screenbytes):
        return screenbytes // self.after * (self.after + self.skip)

    def conf(self):
        return '%d#%d' % (self.after, self.skip)


class Duplicate(Filter):
    """The same file bytes handed `times` times, to show them several ways."""
    name = 'Duplicate'

    def __init__(self, times):
        self.times = times

    def filebytes(self, screenbytes):
        return screenbytes // self.times

    def conf(self):
        return str(self.times)


def hexbytes(b):
    return ''.join('%02X' % c for c in b)


class Translate(Filter):
    """Value labels: pairs of (value bytes, label text) and the text of other values."""
    name = 'Translate'

    def __init__(self, pairs, default='?'):
        self.pairs = [(bytes(v), l.encode('ascii')) for v, l in pairs]
        self.default = default.encode('ascii')
        sizes = {len(v) for v, _ in self.pairs}
        assert len(sizes) == 1, 'values of one size'
        self.valuebytes = sizes.pop()

    def labelbytes(self):
        return max([len(self.default)] + [len(l) for _, l in self.pairs])

    def filebytes(self, screenbytes):
        return self.valuebytes

    def conf(self):
        text = hexbytes(self.default) + ':' + hexbytes(len(self.pairs).to_bytes(4, 'little')) + ':'
        return text + ''.join('%s:%s,' % (hexbytes(l), hexbytes(v)) for v, l in self.pairs)


class Bitfield(Filter):
    """Fields of bits, least significant first; each field a byte wide on the datatype side."""
    name = 'Bitfield'

    def __init__(self, bits):
        self.bits = bits

    def filebytes(self, screenbytes):
        return (sum(self.bits) + 7) // 8

    def conf(self):
        return '0:%x:%x:' % (sum(self.bits), len(self.bits)) + ''.join('%x;1,' % b for b in self.bits)


class Datatype:
    """A registered datatype kind: `name`, the `base` and `apart` zub gives a
    new one, and the filters between the file and it (file side first)."""
    name = ''
    base = 0
    apart = 1

    def __init__(self, label='', filters=()):
        self.label = label
        self.filters = list(filters)
        self.spaceafter = 1

    def screenbytes(self):
        raise NotImplementedError

    def filebytes(self):
        n = self.screenbytes()
        for f in reversed(self.filters):
            n = f.filebytes(n)
        return n

    def conf(self):
        return ''

    def children(self, indent):
        return ''

    def describe(self, indent=2):
        # Conf texts and labels stand between double quotes, unescaped.
        assert '"' not in self.label + self.conf()
        filters = ','.join(f.describe(self.sidebytes(i)) for i, f in enumerate(self.filters))
        return '%s(%d,%d,%d%s,"%s",[%s],"%s",%d,%d)' % (
            self.name, self.screenbytes(), self.filebytes(), self.base, self.children(indent),
            self.conf(), filters, self.label, self.apart, self.spaceafter)

    def sidebytes(self, i):
        """Datatype-side size of filter i: what the filters after it take."""
        n = self.screenbytes()
        for f in reversed(self.filters[i + 1:]):
            n = f.filebytes(n)
        return n


class Digit(Datatype):
    """Unsigned number of n bytes in a base (least significant byte first)."""
    name = 'Digit'

    def __init__(self, n, base=10, label='', filters=()):
        super().__init__(label, filters)
        self.n, self.base = n, base

    def screenbytes(self):
        return self.n


class Signed(Digit):
    name = 'Signed'

    def __init__(self, n, label='', filters=()):
        super().__init__(n, 10, label, filters)


class Ascii(Datatype):
    """Text of n bytes; bytes outside printable ASCII show as noprint."""
    name = 'Ascii'
    base = 256
    apart = 0

    def __init__(self, n, label='', filters=(), noprint='.'):
        super().__init__(label, filters)
        self.n, self.noprint = n, noprint

    def screenbytes(self):
        return self.n

    def conf(self):
        return self.noprint


class Empty(Datatype):
    """n bytes hidden behind a fixed text."""
    name = 'Empty'
    base = 10
    apart = 0

    def __init__(self, n, showas='#', label=''):
        super().__init__(label)
        self.n, self.showas = n, showas

    def screenbytes(self):
        return self.n

    def conf(self):
        return self.showas


class BitFlags(Datatype):
    """A bit mask shown as the labels of its set bits; slots from bit 0 up."""
    name = 'BitFlags'
    base = 2

    def __init__(self, n, slots, label='', separator=''):
        super().__init__(label)
        assert len(slots) <= 8 * n
        self.n, self.slots, self.separator = n, slots, separator

    def screenbytes(self):
        return self.n

    def conf(self):
        return ','.join(self.slots) + '`-`' + self.separator + '`1'


class Time(Datatype):
    """Seconds since 1970 in UTC, 4 or 8 bytes."""
    name = 'Time_t'

    def __init__(self, n, label=''):
        super().__init__(label)
        self.n = n

    def screenbytes(self):
        return self.n


class Composed(Datatype):
    """A record: its members one after the other."""
    name = 'Composed'

    def __init__(self, members, label='', filters=()):
        super().__init__(label, filters)
        self.members = list(members)

    def screenbytes(self):
        return sum(m.filebytes() for m in self.members)

    def children(self, indent):
        inner = ','.join('\r\n' + ' ' * indent + m.describe(indent + 2) for m in self.members)
        return ',%d,[%s]' % (len(self.members), inner)


class BitContain(Composed):
    """A record of bit fields: member i holds field i of `bits`, least significant first."""
    name = 'BitContain'
    base = 4660

    def __init__(self, members, bits, label=''):
        super().__init__(members, label, [Bitfield(bits)])


class Repeat(Datatype):
    """count times the same datatype as one item."""
    name = 'Repeat'

    def __init__(self, count, sub, label=''):
        super().__init__(label)
        self.count, self.sub = count, sub
        self.base = sub.base

    def screenbytes(self):
        return self.count * self.sub.filebytes()

    def children(self, indent):
        return ',%d,[%s]' % (self.count, self.sub.describe(indent))


def datatypefile(datatypes):
    """The text of a datatype file holding the datatypes, each a column when read."""
    return 'zub-datatype:\r\n' + ''.join('\r\n%s;\r\n' % d.describe() for d in datatypes)

"""BMP files written with Python (bottom-up and top-down), judged by file."""
import re
import struct

from common import field, file_, tool, view, workdir


def write(name, width, height, bits):
    row = (width * bits // 8 + 3) // 4 * 4
    image = row * abs(height)
    header = b'BM' + struct.pack('<IHHI', 54 + image, 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image, 2835, 3780, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + bytes(image))


def judge(name):
    out = tool('file', '-b', name)
    m = re.search(r'(-?\d+) x (-?\d+) x (\d+), image size (\d+), resolution (\d+) x (\d+) px/m, '
                  r'cbSize (\d+), bits offset (\d+)', out)
    assert m, out
    width, height, bits, image, xres, yres, size, offset = m.groups()
    file_(name)
    view('bmp-headers', 0)
    field('bfType', 'text', 'BM')
    field('bfSize', 'num', size)
    field('bfOffBits', 'num', offset)
    field('biSize', 'num', 40)
    field('biWidth', 'num', width)
    field('biHeight', 'num', height)
    field('biPlanes', 'num', 1)
    field('biBitCount', 'num', bits)
    field('biCompression', 'text', 'BI_RGB')
    field('biSizeImage', 'num', image)
    field('biXPelsPerMeter', 'num', xres)
    field('biYPelsPerMeter', 'num', yres)


workdir()
write('up.bmp', 3, 2, 24)
judge('up.bmp')
write('down.bmp', 5, -4, 32)
judge('down.bmp')

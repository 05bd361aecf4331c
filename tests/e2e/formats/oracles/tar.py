"""A ustar archive made by tar, judged by Python's tarfile."""
import os
import tarfile

from common import field, file_, tool, view, workdir

TYPES = {tarfile.REGTYPE: 'regular', tarfile.DIRTYPE: 'directory', tarfile.SYMTYPE: 'symlink'}

workdir()
os.makedirs('tree/sub')
with open('tree/hello.txt', 'w') as f:
    f.write('hello\n')
with open('tree/sub/data.bin', 'wb') as f:
    f.write(bytes(1500))
os.symlink('hello.txt', 'tree/link')
tool('tar', '--format=ustar', '--owner=zubuser:1234', '--group=zubgroup:5678', '--mtime=@1700000000',
     '--sort=name', '-cf', 'archive.tar', 'tree')
file_('archive.tar')
view('tar-ustar-header', 0)
for member in tarfile.open('archive.tar').getmembers():
    view('tar-ustar-header', member.offset)
    field('name', 'text', member.name + ('/' if member.isdir() else ''))
    field('mode', 'text', '%07o' % member.mode)
    field('uid', 'text', '%07o' % member.uid)
    field('gid', 'text', '%07o' % member.gid)
    field('size', 'text', '%011o' % member.size)
    field('mtime', 'text', '%011o' % member.mtime)
    field('typeflag', 'text', TYPES[member.type])
    field('linkname', 'text', member.linkname)
    field('magic', 'text', 'ustar')
    field('version', 'text', '00')
    field('uname', 'text', member.uname)
    field('gname', 'text', member.gname)

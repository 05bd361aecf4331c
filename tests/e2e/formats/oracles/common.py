"""What the oracles share: running the tools and printing the expectations
(see tests/e2e/formats/oracle.h for the lines)."""
import os
import subprocess
import sys


def tool(*argv, **kw):
    """Runs a tool and returns its standard output; a failing tool ends the oracle."""
    env = dict(os.environ, LANG='C', LC_ALL='C', TZ='UTC')
    r = subprocess.run(argv, capture_output=True, text=True, env=env, **kw)
    if r.returncode != 0:
        sys.exit('%s failed (%d): %s' % (' '.join(argv), r.returncode, r.stderr))
    return r.stdout


def file_(name):
    print('file\t%s' % name)


def view(layout, offset):
    print('view\t%s\t%d' % (layout, offset))


def field(path, kind, value, item=0):
    print('field\t%d\t%s\t%s\t%s' % (item, path, kind, value))


def guidtext(text):
    """A GUID or UUID as the layouts show it: upper case, blanks between the groups."""
    return text.upper().replace('-', ' ')


def workdir():
    os.chdir(sys.argv[1])

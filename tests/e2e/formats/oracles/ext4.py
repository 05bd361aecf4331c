"""An ext4 file system made by mkfs.ext4 on an image, judged by dumpe2fs -h."""
import re

from common import field, file_, guidtext, tool, view, workdir

workdir()
tool('mkfs.ext4', '-q', '-F', '-L', 'zubvolume', '-U', '6b1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0',
     '-b', '1024', '-E', 'hash_seed=0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9', 'fs.img', '8M')
h = dict(re.findall(r'^([^:\n]+):\s*(.*)$', tool('dumpe2fs', '-h', 'fs.img'), re.M))


def num(path, key):
    field(path, 'num', h[key].split()[0])


file_('fs.img')
view('ext4-superblock', 1024)
num('s_inodes_count', 'Inode count')
num('s_blocks_count_lo', 'Block count')
num('s_r_blocks_count_lo', 'Reserved block count')
num('s_free_blocks_count_lo', 'Free blocks')
num('s_free_inodes_count', 'Free inodes')
num('s_first_data_block', 'First block')
field('s_log_block_size', 'num', int(h['Block size']).bit_length() - 11)
num('s_blocks_per_group', 'Blocks per group')
num('s_inodes_per_group', 'Inodes per group')
num('s_max_mnt_count', 'Maximum mount count')
num('s_mnt_count', 'Mount count')
num('s_magic', 'Filesystem magic number')
field('s_state', 'words', h['Filesystem state'])
field('s_errors', 'text', h['Errors behavior'].lower())
field('s_creator_os', 'text', h['Filesystem OS type'])
field('s_rev_level', 'text', h['Filesystem revision #'].split('(')[1].rstrip(')'))
num('s_first_ino', 'First inode')
num('s_inode_size', 'Inode size')
field('s_feature_compat+s_feature_incompat+s_feature_ro_compat', 'words', h['Filesystem features'])
field('s_uuid', 'text', guidtext(h['Filesystem UUID']))
field('s_volume_name', 'text', h['Filesystem volume name'])
num('s_reserved_gdt_blocks', 'Reserved GDT blocks')
num('s_journal_inum', 'Journal inode')
field('s_hash_seed', 'text', guidtext(h['Directory Hash Seed']))
field('s_def_hash_version', 'text', h['Default directory hash'])
num('s_desc_size', 'Group descriptor size')
field('s_mkfs_time', 'time', h['Filesystem created'])
field('s_wtime', 'time', h['Last write time'])
field('s_flags', 'words', h['Filesystem flags'])
num('s_min_extra_isize', 'Required extra isize')
num('s_want_extra_isize', 'Desired extra isize')
field('s_log_groups_per_flex', 'num', int(h['Flex block group size']).bit_length() - 1)
field('s_checksum_type', 'text', h['Checksum type'])
num('s_checksum', 'Checksum')
num('s_overhead_clusters', 'Overhead clusters')
field('s_lastcheck', 'time', h['Last checked'])
num('s_checkinterval', 'Check interval')
num('s_def_resuid', 'Reserved blocks uid')
num('s_def_resgid', 'Reserved blocks gid')

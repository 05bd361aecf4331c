"""Partition tables and file-system boot records: the MBR and its partition
entries, the GPT header and partition entry (UEFI names), the ext4
superblock (the kernel's names), the FAT boot sectors (the names of
Microsoft's FAT document)."""
import uuid as uuidlib

from fields import (code, dec, flags, guid, hexa, hexbytes, numbered, record, repeat,
                    reserved, signed, text, time32, utf16, uuid)
from zubda import Ascii, Composed, Duplicate, Translate

# MBR partition types most often met.
MBR_TYPES = {
    0x00: 'Empty', 0x01: 'FAT12', 0x04: 'FAT16 <32M', 0x05: 'Extended', 0x06: 'FAT16',
    0x07: 'HPFS/NTFS/exFAT', 0x0b: 'W95 FAT32', 0x0c: 'W95 FAT32 (LBA)',
    0x0e: 'W95 FAT16 (LBA)', 0x0f: "W95 Ext'd (LBA)", 0x11: 'Hidden FAT12',
    0x14: 'Hidden FAT16 <32M', 0x16: 'Hidden FAT16', 0x17: 'Hidden HPFS/NTFS',
    0x1b: 'Hidden W95 FAT32', 0x1c: 'Hidden W95 FAT32 (LBA)', 0x1e: 'Hidden W95 FAT16 (LBA)',
    0x27: 'Hidden NTFS WinRE', 0x42: 'SFS', 0x63: 'GNU HURD', 0x81: 'Minix',
    0x82: 'Linux swap', 0x83: 'Linux', 0x85: 'Linux extended', 0x88: 'Linux plaintext',
    0x8e: 'Linux LVM', 0xa5: 'FreeBSD', 0xa6: 'OpenBSD', 0xa8: 'Darwin UFS', 0xa9: 'NetBSD',
    0xab: 'Darwin boot', 0xaf: 'HFS / HFS+', 0xbe: 'Solaris boot', 0xbf: 'Solaris',
    0xda: 'Non-FS data', 0xea: 'Linux extended boot', 0xee: 'GPT', 0xef: 'EFI (FAT-12/16/32)',
    0xfb: 'VMware VMFS', 0xfc: 'VMware VMKCORE', 0xfd: 'Linux raid autodetect',
}
MBR_STATUS = {0x00: 'inactive', 0x80: 'active'}


def mbr_entry():
    return record('partition entry', [
        code(1, 'status', MBR_STATUS, default='invalid'), hexbytes(3, 'first CHS'),
        numbered(1, 'partition type', MBR_TYPES), hexbytes(3, 'last CHS'), dec(4, 'first LBA'),
        dec(4, 'number of sectors')])


def mbr():
    return record('MBR', [
        reserved(440, 'bootstrap code'), hexa(4, 'disk signature'), hexa(2, 'reserved'),
        repeat(4, mbr_entry(), 'partition table'), hexa(2, 'boot signature')])


GPT_TYPES = {
    '00000000-0000-0000-0000-000000000000': 'unused',
    'C12A7328-F81F-11D2-BA4B-00A0C93EC93B': 'EFI System',
    '21686148-6449-6E6F-744E-656564454649': 'BIOS boot',
    '024DEE41-33E7-11D3-9D69-0008C781F39F': 'MBR partition scheme',
    'E3C9E316-0B5C-4DB8-817D-F92DF00215AE': 'Microsoft reserved',
    'EBD0A0A2-B9E5-4433-87C0-68B6B72699C7': 'Microsoft basic data',
    'DE94BBA4-06D1-4D40-A16A-BFD50179D6AC': 'Windows recovery',
    '0FC63DAF-8483-4772-8E79-3D69D8477DE4': 'Linux filesystem',
    '0657FD6D-A4AB-43C4-84E5-0933C84B4F4F': 'Linux swap',
    'E6D6D379-F507-44C2-A23C-238F2A3DF928': 'Linux LVM',
    'A19D880F-05FC-4D3B-A006-743F0F84911E': 'Linux RAID',
    '933AC7E1-2EB4-4F13-B844-0E14E2AEF915': 'Linux home',
    '3B8F8425-20E0-4F3B-907F-1A25A76F98E8': 'Linux server data',
    '4F68BCE3-E8CD-4DB1-96E7-FBCAF984B709': 'Linux root (x86-64)',
    '44479540-F297-41B2-9AF7-D131D5F0458A': 'Linux root (x86)',
    'B921B045-1DF0-41C3-AF44-4C6F280D3FAE': 'Linux root (ARM-64)',
    'BC13C2FF-59E6-4262-A352-B275FD6F7172': 'Linux extended boot',
    '516E7CB4-6ECF-11D6-8FF8-00022D09712B': 'FreeBSD data',
    '83BD6B9D-7F41-11DC-BE0B-001560B84F0F': 'FreeBSD boot',
    '48465300-0000-11AA-AA11-00306543ECAC': 'Apple HFS/HFS+',
    '7C3457EF-0000-11AA-AA11-00306543ECAC': 'Apple APFS',
}


def gpt_type(label):
    """The type GUID and the name of the type: two views of the same 16 bytes."""
    t = Translate([(uuidlib.UUID(g).bytes_le, name) for g, name in GPT_TYPES.items()])
    return Composed([guid(label), Ascii(t.labelbytes(), label, [t])], label, [Duplicate(2)])


def gpt_header():
    return record('GPT header', [
        text(8, 'Signature'), hexa(4, 'Revision'), dec(4, 'HeaderSize'), hexa(4, 'HeaderCRC32'),
        hexa(4, 'Reserved'), dec(8, 'MyLBA'), dec(8, 'AlternateLBA'), dec(8, 'FirstUsableLBA'),
        dec(8, 'LastUsableLBA'), guid('DiskGUID'), dec(8, 'PartitionEntryLBA'),
        dec(4, 'NumberOfPartitionEntries'), dec(4, 'SizeOfPartitionEntry'),
        hexa(4, 'PartitionEntryArrayCRC32')])


def gpt_entry():
    return record('GPT partition entry', [
        gpt_type('PartitionTypeGUID'), guid('UniquePartitionGUID'), dec(8, 'StartingLBA'),
        dec(8, 'EndingLBA'), hexa(8, 'Attributes'), utf16(36, 'PartitionName')])


EXT4_STATE = ['clean', 'errors', 'orphans']
EXT4_ERRORS = {1: 'continue', 2: 'remount-ro', 3: 'panic'}
EXT4_OS = {0: 'Linux', 1: 'Hurd', 2: 'Masix', 3: 'FreeBSD', 4: 'Lites'}
EXT4_REV = {0: 'original', 1: 'dynamic'}
EXT4_COMPAT = ['dir_prealloc', 'imagic_inodes', 'has_journal', 'ext_attr', 'resize_inode',
               'dir_index', 'lazy_bg', 'exclude_inode', 'exclude_bitmap', 'sparse_super2',
               'fast_commit', '', 'stable_inodes', 'orphan_file']
EXT4_INCOMPAT = ['compression', 'filetype', 'needs_recovery', 'journal_dev', 'meta_bg', '',
                 'extent', '64bit', 'mmp', 'flex_bg', 'ea_inode', '', 'dirdata',
                 'metadata_csum_seed', 'large_dir', 'inline_data', 'encrypt', 'casefold']
EXT4_RO_COMPAT = ['sparse_super', 'large_file', 'btree_dir', 'huge_file', 'gdt_csum',
                  'dir_nlink', 'extra_isize', '', 'quota', 'bigalloc', 'metadata_csum',
                  'replica', 'read-only', 'project', 'shared_blocks', 'verity',
                  'orphan_present']
EXT4_HASH = {0: 'legacy', 1: 'half_md4', 2: 'tea', 3: 'legacy_unsigned',
             4: 'half_md4_unsigned', 5: 'tea_unsigned', 6: 'siphash'}
EXT4_FLAGS = ['signed_directory_hash', 'unsigned_directory_hash', 'test_filesys']
EXT4_CHECKSUM = {0: 'none', 1: 'crc32c'}


def ext4_superblock():
    return record('ext4 superblock', [
        dec(4, 's_inodes_count'), dec(4, 's_blocks_count_lo'), dec(4, 's_r_blocks_count_lo'),
        dec(4, 's_free_blocks_count_lo'), dec(4, 's_free_inodes_count'),
        dec(4, 's_first_data_block'), dec(4, 's_log_block_size'), dec(4, 's_log_cluster_size'),
        dec(4, 's_blocks_per_group'), dec(4, 's_clusters_per_group'),
        dec(4, 's_inodes_per_group'), time32('s_mtime'), time32('s_wtime'), dec(2, 's_mnt_count'),
        signed(2, 's_max_mnt_count'), hexa(2, 's_magic'),
        flags(2, 's_state', EXT4_STATE, ' '), code(2, 's_errors', EXT4_ERRORS),
        dec(2, 's_minor_rev_level'), time32('s_lastcheck'), dec(4, 's_checkinterval'),
        code(4, 's_creator_os', EXT4_OS), code(4, 's_rev_level', EXT4_REV),
        dec(2, 's_def_resuid'), dec(2, 's_def_resgid'), dec(4, 's_first_ino'),
        dec(2, 's_inode_size'), dec(2, 's_block_group_nr'),
        flags(4, 's_feature_compat', EXT4_COMPAT, ' '),
        flags(4, 's_feature_incompat', EXT4_INCOMPAT, ' '),
        flags(4, 's_feature_ro_compat', EXT4_RO_COMPAT, ' '), uuid('s_uuid'),
        text(16, 's_volume_name'), text(64, 's_last_mounted'),
        hexa(4, 's_algorithm_usage_bitmap'), dec(1, 's_prealloc_blocks'),
        dec(1, 's_prealloc_dir_blocks'), dec(2, 's_reserved_gdt_blocks'),
        uuid('s_journal_uuid'), dec(4, 's_journal_inum'), hexa(4, 's_journal_dev'),
        dec(4, 's_last_orphan'), uuid('s_hash_seed'), code(1, 's_def_hash_version', EXT4_HASH),
        dec(1, 's_jnl_backup_type'), dec(2, 's_desc_size'), hexa(4, 's_default_mount_opts'),
        dec(4, 's_first_meta_bg'), time32('s_mkfs_time'), reserved(68, 's_jnl_blocks'),
        dec(4, 's_blocks_count_hi'), dec(4, 's_r_blocks_count_hi'),
        dec(4, 's_free_blocks_count_hi'), dec(2, 's_min_extra_isize'),
        dec(2, 's_want_extra_isize'), flags(4, 's_flags', EXT4_FLAGS, ' '),
        dec(2, 's_raid_stride'), dec(2, 's_mmp_interval'), dec(8, 's_mmp_block'),
        dec(4, 's_raid_stripe_width'), dec(1, 's_log_groups_per_flex'),
        code(1, 's_checksum_type', EXT4_CHECKSUM), hexa(2, 's_reserved_pad'),
        dec(8, 's_kbytes_written'), dec(4, 's_snapshot_inum'), dec(4, 's_snapshot_id'),
        dec(8, 's_snapshot_r_blocks_count'), dec(4, 's_snapshot_list'), dec(4, 's_error_count'),
        time32('s_first_error_time'), dec(4, 's_first_error_ino'),
        dec(8, 's_first_error_block'), text(32, 's_first_error_func'),
        dec(4, 's_first_error_line'), time32('s_last_error_time'), dec(4, 's_last_error_ino'),
        dec(4, 's_last_error_line'), dec(8, 's_last_error_block'),
        text(32, 's_last_error_func'), text(64, 's_mount_opts'), dec(4, 's_usr_quota_inum'),
        dec(4, 's_grp_quota_inum'), dec(4, 's_overhead_clusters'),
        repeat(2, dec(4, ''), 's_backup_bgs'), hexbytes(4, 's_encrypt_algos'),
        hexbytes(16, 's_encrypt_pw_salt'), dec(4, 's_lpf_ino'), dec(4, 's_prj_quota_inum'),
        hexa(4, 's_checksum_seed'), dec(1, 's_wtime_hi'), dec(1, 's_mtime_hi'),
        dec(1, 's_mkfs_time_hi'), dec(1, 's_lastcheck_hi'), dec(1, 's_first_error_time_hi'),
        dec(1, 's_last_error_time_hi'), dec(1, 's_first_error_errcode'),
        dec(1, 's_last_error_errcode'), hexa(2, 's_encoding'), hexa(2, 's_encoding_flags'),
        dec(4, 's_orphan_file_inum'), reserved(376, 's_reserved'), hexa(4, 's_checksum')])


def bpb():
    """The BIOS parameter block every FAT volume starts with."""
    return [hexbytes(3, 'BS_jmpBoot'), text(8, 'BS_OEMName'), dec(2, 'BPB_BytsPerSec'),
            dec(1, 'BPB_SecPerClus'), dec(2, 'BPB_RsvdSecCnt'), dec(1, 'BPB_NumFATs'),
            dec(2, 'BPB_RootEntCnt'), dec(2, 'BPB_TotSec16'), hexa(1, 'BPB_Media'),
            dec(2, 'BPB_FATSz16'), dec(2, 'BPB_SecPerTrk'), dec(2, 'BPB_NumHeads'),
            dec(4, 'BPB_HiddSec'), dec(4, 'BPB_TotSec32')]


def volume(code_bytes):
    return [hexa(1, 'BS_DrvNum'), hexa(1, 'BS_Reserved1'), hexa(1, 'BS_BootSig'),
            hexa(4, 'BS_VolID'), text(11, 'BS_VolLab'), text(8, 'BS_FilSysType'),
            reserved(code_bytes, 'boot code'), hexa(2, 'Signature_word')]


def fat16_boot_sector():
    return record('FAT12/16 boot sector', bpb() + volume(448))


def fat32_boot_sector():
    return record('FAT32 boot sector', bpb() + [
        dec(4, 'BPB_FATSz32'), hexa(2, 'BPB_ExtFlags'), hexa(2, 'BPB_FSVer'),
        dec(4, 'BPB_RootClus'), dec(2, 'BPB_FSInfo'), dec(2, 'BPB_BkBootSec'),
        reserved(12, 'BPB_Reserved')] + volume(420))


LAYOUTS = {
    'mbr': mbr(),
    'mbr-partition-entry': mbr_entry(),
    'gpt-header': gpt_header(),
    'gpt-partition-entry': gpt_entry(),
    'ext4-superblock': ext4_superblock(),
    'fat16-boot-sector': fat16_boot_sector(),
    'fat32-boot-sector': fat32_boot_sector(),
}

#pragma once

/// The cloud backup and the restore transaction.
namespace CloudBackup {

/// Why a cloud backup, a restore proposal or a restore transaction was refused. It carries no text: the
/// pages that show a failure choose their own words.
enum class Failure
{
    /// A manifest, pointer, inventory or backup name is not acceptable, or a digest does not match.
    invalid,
    /// Bytes read back differ from the bytes written, or files changed while they were being copied or since
    /// an undo record was made.
    changed,
    /// A file or folder resolves, through symbolic links, outside the folder where it must lie.
    unsafePath,
};

}  // namespace CloudBackup

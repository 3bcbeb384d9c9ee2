#pragma once
#include <QString>

namespace ulk {

// What its user lets be done with a file of the register, and the access a
// file put in its place takes over. A register the user may not write (made
// read-only, copied from a CD, on a read-only disk) stays as it is; a copy
// that takes the register's place (compacted, restored) first gets its
// permission bits, owner, group and access list, so that the protection the
// user gave the file never goes with the file.
class FileAccess {
public:
    // Whether the user may not write the file: the system refuses it (its
    // mode, an access list, a read-only disk), or the user is root, whom the
    // mode does not stop, and the mode lets no one write it.
    static bool readOnly(const QString &path) { return !whyReadOnly(path).isEmpty(); }
    // The same with its Slovak cause; empty when the user may write it.
    static QString whyReadOnly(const QString &path);
    // Who owns the file where its user could not give a new file the same:
    // the owner's name in user (another user's file, for a user who is not
    // root), else the group's name in group (a group the user is not a
    // member of); both empty when a copy can keep them.
    struct Holder {
        QString user;
        QString group;
        bool kept() const { return user.isEmpty() && group.isEmpty(); }
    };
    static Holder holderNotGiven(const QString &original);
    // Gives the copy open as fd the permission bits, owner, group and access
    // list of original, as far as the user may give them: an owner only root
    // gives away, a group only a member. Through the descriptor only, never
    // by the copy's name, which someone who may write its folder could point
    // elsewhere meanwhile. *allKept: the copy has them all. False, with the
    // Slovak cause in *why, when the permission bits cannot be set.
    static bool takeOver(int fd, const QString &original, bool *allKept, QString *why);
};

} // namespace ulk

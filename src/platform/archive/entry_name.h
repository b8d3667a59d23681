#pragma once
// How an archive entry's stored name becomes a file name in the target folder.
// Archives come from Windows tools: names are CP932, paths use "\", "/" or 0xFF.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace ta::archive {

// The name bytes as stored in a raw LHA header (levels 0, 1 and 2), without the directory
// extension: liblhasa's own name is not used because it lower-cases level-0 DOS names and
// splits on a "\" that is the second byte of a CP932 character.
// nullopt when the header is not one of those levels or is cut short.
std::optional<QByteArray> storedName(QByteArrayView rawHeader);

// The last path component of a CP932 name: "/", "\" and 0xFF separate, except a "\" that is
// the trail byte of a two-byte character ("表" is 0x95 0x5C).
QByteArray lastComponent(QByteArrayView cp932Name);

// The file name to write for a stored name, or nullopt (with the reason in *why) when the name
// is refused: empty, "." or "..". Control characters (terminal escapes among them) are
// replaced by "_" so that the file still arrives and its odd name shows.
std::optional<QString> safeFileName(QByteArrayView storedName, QString* why = nullptr);

// The whole stored name, decoded, with control characters shown as "_": for messages.
QString displayName(QByteArrayView storedName);

}  // namespace ta::archive

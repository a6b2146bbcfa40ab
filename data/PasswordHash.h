#pragma once

#include <QString>

// Salted slow hashes of user passwords (libsodium crypto_pwhash_str).
namespace PasswordHash {
// The storable hash of a password; empty only when hashing itself failed.
QString hash(const QString &password);
// True when the stored text is a hash made by hash().
bool isHash(const QString &stored);
// True when the password matches the stored hash.
bool verify(const QString &stored, const QString &password);
}

#pragma once

#include <QString>

#include <qcorotask.h>

class KeyChainStorageProtocol;

// The stored access token, or the empty text when none is stored; a keychain error is thrown.
QCoro::Task<QString> storedAccessToken(KeyChainStorageProtocol &keyChainStorage);

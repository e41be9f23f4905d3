#pragma once
#include <string>
#include <string_view>

#include "platform/io/Expected.h"

// Gives the same text as XMLHelper::Encrypt, reusing the work of the previous call for the part of
// the document that did not change. ECB enciphers every 8-byte block on its own and Base64 turns
// every 3 bytes into 4 characters on their own, so the cipher text and Base64 of an unchanged
// prefix that is a multiple of 24 bytes stay what they were.
class IncrementalEncryptor {
  public:
    Status Encrypt(std::string_view inputString);
    // The stored text of the last successful Encrypt.
    const std::string& Value() const { return _value; }
    // How many leading bytes the last Encrypt took from the previous one.
    std::size_t ReusedBytes() const { return _reusedBytes; }
    void Clear();

  private:
    bool _valid = false;
    std::string _plain;
    std::string _cipher;
    std::string _value;
    std::size_t _reusedBytes = 0;
};

#pragma once

#include <optional>
#include <string>
#include <vector>

class QPDF;

namespace cpdf
{

// How the tool may open a protected input.
struct Access {
    std::optional<std::string> password; // nullopt: none given
    bool allowRestricted = false;
};

// The passwords to open IN with, in turn: the one given (and, when it is
// UTF-8 beyond ASCII, the same in PDFDocEncoding, as files of 128 bits and
// less store it), then the empty one, which opens a file without a user
// password whatever was given.
std::vector<std::string> passwordsToTry(const Access& access);

// None of them opened IN: no password given, or the one given is wrong.
[[noreturn]] void refusePassword(const Access& access);

// Refuses an encrypted IN whose permissions forbid changes, unless it was
// opened with its (non-empty) owner password or --allow-restricted is given.
void checkRestrictions(QPDF& pdf, const Access& access, const std::string& usedPassword);

// What makes a file's protection: the encryption dictionary's version,
// revision, permissions and password checks, the methods, the key, and the
// first file identifier the key of 128 bits and less derives from. A copy
// with the same opens with the same passwords and allows the same.
struct Protection {
    bool encrypted = false;
    int V = 0;
    int R = 0;
    int P = 0;
    int streamMethod = 0;
    int stringMethod = 0;
    int fileMethod = 0;
    bool encryptMetadata = true;
    std::vector<std::string> checks; // /O /U /OE /UE /Perms
    std::string key;
    std::string firstId;
    bool userMatched = false;
    bool ownerMatched = false;
};

Protection protectionOf(QPDF& pdf);

// Empty when the copy is protected as the original; else what would change,
// in words ("its encryption method", "its permissions", ...).
std::string protectionChange(const Protection& original, const Protection& copy);

} // namespace cpdf

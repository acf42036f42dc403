/*
 * Opens protected input and judges what a written copy would keep. passwordsToTry gives the
 * passwords to try in order, refusePassword and checkRestrictions turn failure into a Refusal with
 * its own exit code, and protectionOf reads a file's encryption so that protectionChange can
 * compare an original with its copy. checkRestrictions takes the password that opened the file,
 * with an empty one meaning no password.
 */
#include "protection.h"

#include "refusal.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>

namespace cpdf
{

std::vector<std::string> passwordsToTry(const Access& access)
{
    std::vector<std::string> passwords;
    // An empty password counts as none given, so the empty string is never listed twice.
    if (access.password && !access.password->empty()) {
        const std::string& given = *access.password;
        passwords.push_back(given);
        // Only a byte with its high bit set can be UTF-8 beyond ASCII; pure ASCII reads the same
        // in PDFDocEncoding and needs no second entry.
        const bool beyondAscii =
            std::any_of(given.begin(), given.end(), [](char c) { return (c & 0x80) != 0; });
        std::string pdfDoc;
        // The converted form is added only when the conversion succeeds and differs from the UTF-8
        // bytes.
        if (beyondAscii && QUtil::utf8_to_pdf_doc(given, pdfDoc) && pdfDoc != given)
            passwords.push_back(pdfDoc);
    }
    // Always last: with no password given the list is just the empty one.
    passwords.emplace_back();
    return passwords;
}

void refusePassword(const Access& access)
{
    // The same test as in passwordsToTry, so an empty password gets the message for none given.
    if (access.password && !access.password->empty())
        throw Refusal("The password given does not open the input PDF.", exit_code::passwordWrong);
    throw Refusal("The input PDF is protected by a password.", exit_code::passwordNeeded);
}

void checkRestrictions(QPDF& pdf, const Access& access, const std::string& usedPassword)
{
    if (!pdf.isEncrypted() || pdf.allowModifyOther() || access.allowRestricted)
        return;
    // Its owner may change it.
    if (!usedPassword.empty() && pdf.ownerPasswordMatched())
        return;
    // Reached when the file was opened with the empty password or matched only its user password.
    throw Refusal("The input PDF is encrypted and its permissions do not allow changes.",
                  exit_code::restricted);
}

Protection protectionOf(QPDF& pdf)
{
    Protection protection;
    QPDF::encryption_method_e stream = QPDF::e_none;
    QPDF::encryption_method_e string = QPDF::e_none;
    QPDF::encryption_method_e file = QPDF::e_none;
    protection.encrypted =
        pdf.isEncrypted(protection.R, protection.P, protection.V, stream, string, file);
    if (!protection.encrypted)
        return protection;
    protection.streamMethod = int(stream);
    protection.stringMethod = int(string);
    protection.fileMethod = int(file);
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle encrypt = trailer.getKey("/Encrypt");
    QPDFObjectHandle metadata = encrypt.getKey("/EncryptMetadata");
    // A missing or non-boolean /EncryptMetadata counts as true.
    protection.encryptMetadata = !metadata.isBool() || metadata.getBoolValue();
    // Always five entries in this order, an absent or non-string key as an empty string, so two
    // files' lists compare entry by entry.
    for (const char* key : {"/O", "/U", "/OE", "/UE", "/Perms"}) {
        QPDFObjectHandle value = encrypt.getKey(key);
        protection.checks.push_back(value.isString() ? value.getStringValue() : std::string());
    }
    protection.key = pdf.getEncryptionKey();
    QPDFObjectHandle id = trailer.getKey("/ID");
    // For revision 5 and up the ID stays empty, so a changed /ID there is not reported.
    if (protection.R <= 4 && id.isArray() && id.getArrayNItems() > 0 &&
        id.getArrayItem(0).isString())
        protection.firstId = id.getArrayItem(0).getStringValue();
    protection.userMatched = pdf.userPasswordMatched();
    protection.ownerMatched = pdf.ownerPasswordMatched();
    return protection;
}

std::string protectionChange(const Protection& original, const Protection& copy)
{
    // A copy differing in several ways gets only the first reason, in the order method, key
    // length, permissions, passwords.
    if (!copy.encrypted)
        return "it would not be protected";
    if (copy.V != original.V || copy.R != original.R ||
        copy.streamMethod != original.streamMethod || copy.stringMethod != original.stringMethod ||
        copy.fileMethod != original.fileMethod || copy.encryptMetadata != original.encryptMetadata)
        return "its encryption method would change";
    if (copy.key.size() != original.key.size())
        return "its key length would change";
    if (copy.P != original.P)
        return "its permissions would change";
    if (copy.checks != original.checks || copy.key != original.key ||
        copy.firstId != original.firstId || copy.userMatched != original.userMatched ||
        copy.ownerMatched != original.ownerMatched)
        return "its passwords would change";
    return std::string();
}

} // namespace cpdf

#include "results/XlsxFileKind.h"

namespace {

const QByteArray kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray kZipSignature("PK\x03\x04", 4);

// An encrypted Office document is a compound file holding the stream
// "EncryptedPackage"; the names of its streams are stored in UTF-16LE.
bool holdsEncryptedPackage(const QByteArray &file)
{
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    return file.contains(utf16);
}

} // namespace

QString whyNoWorkbookPackage(const QByteArray &file)
{
    if (file.startsWith(kCompoundFileSignature)) {
        if (holdsEncryptedPackage(file))
            return QStringLiteral("книга зашифрована (защищена паролем); снимите пароль или выберите другой файл");
        return QStringLiteral("файл в формате Excel 97-2003 (.xls); сохраните его как книгу .xlsx или выберите "
                              "другой файл");
    }
    if (file.startsWith(kZipSignature))
        return QStringLiteral("книга повреждена: архив обрывается или испорчен");
    return QStringLiteral("файл не является книгой Excel (.xlsx)");
}

#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Points the settings store at a fresh temporary folder (the user's
// configuration folder as the program finds it) for as long as the object
// lives; the user's own settings are never touched.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    // Removes everything stored, as on a first start of the program.
    void clear();
    // Whether a key exists at all (GetSetting cannot tell an empty value).
    bool contains(const QString& key) const;
    // The store's file, where the program keeps its settings.
    QString storeFile() const;
    // The store's file cannot be written, whoever runs the test (root
    // included): a plain file stands where its folder belongs.
    void makeUnwritable();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_oldConfigHome;
};

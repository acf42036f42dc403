#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Points the settings store at a fresh temporary folder for as long as the
// object lives; the user's own settings are never touched.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    // Removes every stored value, as on a first start.
    void clear();
    // Whether a key exists at all (GetSetting cannot tell an empty value).
    bool contains(const QString& key) const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

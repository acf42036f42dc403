#pragma once

#include <QString>
#include <stdexcept>

// A failure of the platform (file system, settings, processes) carrying a
// description fit to show the user.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }
    QString description() const { return m_description; }

private:
    QString m_description;
};

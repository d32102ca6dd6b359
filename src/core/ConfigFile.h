#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace core {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Splits config.txt into fields: separated by commas or line breaks, leading
// spaces skipped, a field in double quotes runs to the next quote (commas
// allowed) and anything after it up to the separator is dropped; two
// separators in a row give an empty field. Reads at most maxFields fields.
QStringList readConfigFields(const QString& content, int maxFields = -1);

// The path of config.txt beside the program (tests may point it elsewhere).
QString configFilePath();
void setConfigFilePath(const QString& path);

// The accounting sync's nine settings (values 5 to 13): the label set-up
// writes before each and the account a new installation starts with. Empty
// accounts would leave every owner-commission journal line without one.
struct AccountSetting {
    const char* label;
    const char* value;
};
const std::array<AccountSetting, 9>& defaultAccountSettings();
// Gives values 5 to 13 those defaults, for what posts without reading a
// config.txt (the generated office).
void UseDefaultAccountSettings();

// Fills the thirteen configuration values: the first field is skipped, then
// thirteen label/value pairs are read by position only. Throws ConfigError
// when the file is missing, unreadable or ends before the thirteenth value.
void ReadConfigFile();
void ReadConfigFile(const QString& path);

} // namespace core

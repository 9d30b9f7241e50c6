#pragma once

#include <QString>
#include <optional>

namespace tavori {

// A PostgreSQL server that holds the label database in place of the file,
// named by a URL "postgresql://user@host:port/dbname". The password never
// comes from here: the server's client library takes it from ~/.pgpass or the
// PGPASSWORD environment.
struct DatabaseServer
{
    QString host;
    int port = 5432;
    QString user;
    QString name; // the database on the server

    // How the dialog names it: the host (with a port other than the usual
    // one) and the database.
    QString caption() const;

    // Parses url; on a mistake returns none and says what is wrong in error
    // (never repeating a password the URL may hold).
    static std::optional<DatabaseServer> fromUrl(const QString& url, QString* error);

    // The server chosen by the TAVORI_DATABASE environment variable, or else
    // by "Server" in the [Database] group of ~/.config/TAVORI/TAVORI.conf.
    // None when neither names one (the file in the current directory is used);
    // none with error set when the one named is not a valid URL.
    static std::optional<DatabaseServer> configured(QString* error);
};

} // namespace tavori

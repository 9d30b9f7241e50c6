#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace tavori {

// A PostgreSQL server that holds the label database in place of the file,
// named by a URL "postgresql://user@host:port/dbname?keyword=value&…" or by
// the client library's "keyword=value …" form. Every keyword of the client
// library may be given (sslmode, sslrootcert, host=/run/postgresql, …) except
// the password: the client library takes that from ~/.pgpass or PGPASSWORD.
struct DatabaseServer
{
    QString host; // as given: a name, an address or a socket folder; empty: the usual socket
    int port = 5432;
    QString user;
    QString name; // the database on the server
    // Every keyword given, host, port, user and dbname among them.
    QList<QPair<QString, QString>> keywords;

    // How the dialog names it: the host (with a port other than the usual
    // one) and the database.
    QString caption() const;
    // The value of a keyword given; empty when it was not.
    QString keyword(const QString& name) const;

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

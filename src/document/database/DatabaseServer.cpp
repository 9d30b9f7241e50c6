/*
 * Turns the text that names a PostgreSQL server into a DatabaseServer, or into a message saying
 * why the text cannot be used. configured() chooses the text and hands it to fromUrl(), where
 * libpq splits it into keywords and the program's own checks follow. The keyword list is filled
 * first; host, user, name and port are then copied out of it.
 */
#include "document/database/DatabaseServer.h"

#include "platform/ProgramSettings.h"

#include <QSettings>
#include <libpq-fe.h>

namespace tavori {

QString DatabaseServer::caption() const
{
    // With no host, port 5433 and the name labels this gives "localhost:5433/labels"; with port
    // 5432 it gives "localhost/labels".
    const QString shown = host.isEmpty() ? QStringLiteral("localhost") : host;
    const QString where = port == 5432 ? shown : QStringLiteral("%1:%2").arg(shown).arg(port);
    return QStringLiteral("%1/%2").arg(where, name);
}

QString DatabaseServer::keyword(const QString& wanted) const
{
    // The first match wins, and a keyword given with an empty value looks the same to the caller
    // as one not given.
    for (const auto& [k, v] : keywords) {
        if (k == wanted)
            return v;
    }
    return QString();
}

std::optional<DatabaseServer> DatabaseServer::fromUrl(const QString& text, QString* error)
{
    const auto wrong = [&](const QString& why) -> std::optional<DatabaseServer> {
        if (error)
            *error =
                QStringLiteral("データベースサーバーの指定が正しくありません（%1）。\n"
                               "形式: postgresql://ユーザー名@ホスト名:ポート番号/データベース名"
                               "?sslmode=verify-full&…")
                    .arg(why);
        return std::nullopt;
    };
    const QString trimmed = text.trimmed();
    const bool url = trimmed.startsWith(QLatin1String("postgresql://")) ||
                     trimmed.startsWith(QLatin1String("postgres://"));
    if (!url && !trimmed.contains(QLatin1Char('=')))
        return wrong(trimmed.contains(QLatin1String("://"))
                         ? QStringLiteral("postgresql:// で始まっていません")
                         : QStringLiteral("URL として読めません"));
    // The client library reads the URL as it reads it when connecting; its
    // own message could repeat a part of the text, so only the program's is
    // shown.
    char* message = nullptr;
    PQconninfoOption* options = PQconninfoParse(trimmed.toUtf8().constData(), &message);
    if (message)
        PQfreemem(message);
    if (!options)
        return wrong(QStringLiteral("URL として読めません"));
    DatabaseServer server;
    bool password = false;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        // libpq lists every keyword it knows and leaves the value null for those the text did not
        // give.
        if (!o->val)
            continue;
        const QString keyword = QString::fromUtf8(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        if (keyword == QLatin1String("password")) {
            // Only the fact is noted, so the value never enters server; returning waits until the
            // options have been freed.
            password = true;
            continue;
        }
        server.keywords.append({keyword, value});
    }
    // The keywords and values were copied into QStrings above, so nothing points into this array
    // any more.
    PQconninfoFree(options);
    if (password)
        return wrong(QStringLiteral("パスワードは URL に書かず、~/.pgpass か環境変数 PGPASSWORD "
                                    "に置いてください"));
    server.host = server.keyword(QStringLiteral("host"));
    server.user = server.keyword(QStringLiteral("user"));
    server.name = server.keyword(QStringLiteral("dbname"));
    const QString port = server.keyword(QStringLiteral("port"));
    // Without a port the default 5432 stays. "70000" is a number but out of range, and a list such
    // as "5432,5433" is no number, so both are refused.
    if (!port.isEmpty()) {
        bool number = false;
        server.port = port.toInt(&number);
        if (!number || server.port <= 0 || server.port > 65535)
            return wrong(QStringLiteral("ポート番号が正しくありません"));
    }
    if (server.name.isEmpty() || server.name.contains(QLatin1Char('/')))
        return wrong(QStringLiteral("データベース名がありません"));
    // Qt's driver joins its options with ";".
    for (const auto& [k, v] : std::as_const(server.keywords)) {
        // A ";" inside a value would end that option early and turn the rest into another one.
        if (v.contains(QLatin1Char(';')))
            return wrong(QStringLiteral("%1 の値に ; は使えません").arg(k));
    }
    return server;
}

std::optional<DatabaseServer> DatabaseServer::configured(QString* error)
{
    // Clearing error first lets the caller tell the two empty results apart: no server named
    // leaves it empty, a wrong URL fills it.
    if (error)
        error->clear();
    QString url = qEnvironmentVariable("TAVORI_DATABASE");
    // A variable holding only blanks counts as unset, so the settings are asked next.
    if (url.trimmed().isEmpty()) {
        const QSettings settings = programSettings();
        url = settings.value(QStringLiteral("Database/Server")).toString();
    }
    if (url.trimmed().isEmpty())
        return std::nullopt;
    return fromUrl(url, error);
}

} // namespace tavori

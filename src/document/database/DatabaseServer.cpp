#include "document/database/DatabaseServer.h"

#include <QSettings>
#include <QUrl>

namespace tavori {

QString DatabaseServer::caption() const
{
    const QString where = port == 5432 ? host : QStringLiteral("%1:%2").arg(host).arg(port);
    return QStringLiteral("%1/%2").arg(where, name);
}

std::optional<DatabaseServer> DatabaseServer::fromUrl(const QString& text, QString* error)
{
    const auto wrong = [&](const QString& why) -> std::optional<DatabaseServer> {
        if (error)
            *error =
                QStringLiteral("データベースサーバーの指定が正しくありません（%1）。\n"
                               "形式: postgresql://ユーザー名@ホスト名:ポート番号/データベース名")
                    .arg(why);
        return std::nullopt;
    };
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return wrong(QStringLiteral("URL として読めません"));
    if (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))
        return wrong(QStringLiteral("postgresql:// で始まっていません"));
    if (!url.password().isEmpty())
        return wrong(QStringLiteral("パスワードは URL に書かず、~/.pgpass か環境変数 PGPASSWORD "
                                    "に置いてください"));
    DatabaseServer server;
    server.host = url.host();
    server.port = url.port(5432);
    server.user = url.userName();
    server.name = url.path().mid(1);
    if (server.host.isEmpty())
        return wrong(QStringLiteral("ホスト名がありません"));
    if (server.name.isEmpty() || server.name.contains(QLatin1Char('/')))
        return wrong(QStringLiteral("データベース名がありません"));
    if (server.port <= 0 || server.port > 65535)
        return wrong(QStringLiteral("ポート番号が正しくありません"));
    if (url.hasQuery() || url.hasFragment())
        return wrong(QStringLiteral("? や # の後ろは使えません"));
    return server;
}

std::optional<DatabaseServer> DatabaseServer::configured(QString* error)
{
    if (error)
        error->clear();
    QString url = qEnvironmentVariable("TAVORI_DATABASE");
    if (url.trimmed().isEmpty()) {
        const QSettings settings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"));
        url = settings.value(QStringLiteral("Database/Server")).toString();
    }
    if (url.trimmed().isEmpty())
        return std::nullopt;
    return fromUrl(url, error);
}

} // namespace tavori

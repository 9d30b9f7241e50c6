#include "document/database/DatabaseEngine.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>

namespace tavori {

QSqlQuery runStatement(const QString& connection, const SqlStatement& statement)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    // A statement with nothing to bind runs as it is: the server cannot
    // prepare its schema statements.
    if (statement.values.isEmpty()) {
        q.exec(statement.sql);
    } else if (q.prepare(statement.sql)) {
        for (const QVariant& v : statement.values)
            q.addBindValue(v);
        q.exec();
    }
    return q;
}

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tavori-labels-%1").arg(++counter);
}

void closeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace tavori

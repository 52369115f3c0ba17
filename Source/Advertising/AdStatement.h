#pragma once
// A prepared statement on one connection of the advertising jobs: every
// outside value reaches the server as a bound parameter, never in the text.
#include <mysql.h>

#include <cstring>
#include <string>

namespace AdStatement {

// Closed with the object.
class CStatement {
public:
    explicit CStatement(MYSQL* connection) : m_pStatement(connection ? mysql_stmt_init(connection) : nullptr) {}
    ~CStatement() {
        if (m_pStatement) mysql_stmt_close(m_pStatement);
    }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    // A statement without a result set.
    bool Execute(const char* text, MYSQL_BIND* parameters) {
        if (!m_pStatement || mysql_stmt_prepare(m_pStatement, text, (unsigned long)std::strlen(text)) != 0)
            return false;
        if (mysql_stmt_param_count(m_pStatement) > 0 && mysql_stmt_bind_param(m_pStatement, parameters) != 0)
            return false;
        return mysql_stmt_execute(m_pStatement) == 0;
    }
    bool Run(const char* text, MYSQL_BIND* parameters, MYSQL_BIND* results) {
        return Execute(text, parameters) && mysql_stmt_bind_result(m_pStatement, results) == 0;
    }
    // True for a row; a truncated column still gives its row.
    bool Fetch() {
        const int rc = mysql_stmt_fetch(m_pStatement);
        return rc == 0 || rc == MYSQL_DATA_TRUNCATED;
    }
    MYSQL_STMT* Get() { return m_pStatement; }
    std::string Error() const { return m_pStatement ? mysql_stmt_error(m_pStatement) : "no statement"; }

private:
    MYSQL_STMT* m_pStatement;
};

inline void BindText(MYSQL_BIND& bind, char* buffer, unsigned long size, unsigned long* length) {
    bind.buffer_type = MYSQL_TYPE_STRING;
    bind.buffer = buffer;
    bind.buffer_length = size;
    bind.length = length;
}

inline void BindInteger(MYSQL_BIND& bind, int32_t* value) {
    bind.buffer_type = MYSQL_TYPE_LONG;
    bind.buffer = value;
}

} // namespace AdStatement

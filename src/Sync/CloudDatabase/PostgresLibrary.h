// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libpq-fe.h>

#include <QString>

// The libpq functions the cloud database calls, resolved when a connection string is first
// parsed or a connection first opened: libpq and the TLS, Kerberos and directory libraries it
// brings in are loaded then, not at start, since most installations never use a cloud database.
#define ZELKORA_PQ_FUNCTIONS(X)                                                                \
  X(PQclear) X(PQcmdStatus) X(PQcmdTuples) X(PQconnectdbParams) X(PQconnectionNeedsPassword) \
  X(PQconninfoFree) X(PQconninfoParse) X(PQconsumeInput) X(PQerrorMessage) X(PQescapeIdentifier) \
  X(PQexec) X(PQexecParams) X(PQexecPrepared) X(PQfinish) X(PQfreemem) X(PQgetisnull)          \
  X(PQgetlength) X(PQgetvalue) X(PQnotifies) X(PQntuples) X(PQprepare) X(PQresultErrorField)   \
  X(PQresultStatus) X(PQsetNoticeProcessor) X(PQsetnonblocking) X(PQsocket) X(PQstatus)

struct PostgresLibrary {
#define ZELKORA_PQ_POINTER(name) decltype(&::name) name;
  ZELKORA_PQ_FUNCTIONS(ZELKORA_PQ_POINTER)
#undef ZELKORA_PQ_POINTER

  // The functions, loaded on the first call (safe on any thread); nullptr when the library or a
  // function cannot be loaded, with `error` saying which. The library stays loaded.
  static const PostgresLibrary* get(QString* error = nullptr);
  // The loaded functions: only where get() has succeeded before (every libpq object comes from
  // a connection or a parse that called it).
  static const PostgresLibrary& loaded() { return *get(); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/LinkDetector.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace {

// Top-level domains accepted after a bare domain name: the country codes and the common
// generic ones. A word such as "notes.txt" or "index.html" is not taken for an address.
const QSet<QString>& knownTopLevelDomains() {
  static const QSet<QString> domains = [] {
    QSet<QString> set;
    const QString countryCodes = QStringLiteral(
        "ac ad ae af ag ai al am ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bm bn bo "
        "br bs bt bw by bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cw cx cy cz de dj dk dm "
        "do dz ec ee eg er es et eu fi fj fk fm fo fr ga gd ge gf gg gh gi gl gm gn gp gq gr gs "
        "gt gu gw gy hk hm hn hr ht hu id ie il im in io iq ir is it je jm jo jp ke kg kh ki km "
        "kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly ma mc md me mg mh mk ml mm mn mo mp "
        "mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np nr nu nz om pa pe pf pg ph pk "
        "pl pm pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd se sg sh si sk sl sm sn so sr ss "
        "st su sv sx sy sz tc td tf tg th tj tk tl tm tn to tr tt tv tw tz ua ug uk us uy uz va "
        "vc ve vg vi vn vu wf ws ye yt za zm zw");
    const QString generic = QStringLiteral(
        "com org net edu gov mil int info biz name pro aero coop museum mobi jobs travel asia "
        "tel cat post app dev page blog shop store online site tech xyz club cloud design news "
        "live email link art website space digital agency media network systems software");
    for (const QString& list : {countryCodes, generic})
      for (const QString& domain : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(domain);
    return set;
  }();
  return domains;
}

const QRegularExpression& linkPattern() {
  static const QRegularExpression pattern = [] {
    QRegularExpression expression(
        QStringLiteral(R"((?<scheme>\bhttps?://[^\s<>"]+))"
                       R"(|(?<mailto>\bmailto:[^\s<>"]+))"
                       R"(|(?<www>(?<![\w@.\-])www\.[^\s<>"]+))"
                       R"(|(?<bare>(?<![\w@.\-/:])(?:[a-z0-9](?:[a-z0-9\-]{0,61}[a-z0-9])?\.)+)"
                       R"((?<tld>[a-z]{2,63})\b(?::\d{1,5})?(?:[/?#][^\s<>"]*)?))"),
        QRegularExpression::CaseInsensitiveOption);
    // Compiled here, once, so that detections on several threads only ever read it.
    expression.optimize();
    return expression;
  }();
  return pattern;
}

// Drops trailing sentence punctuation and closing brackets that have no opening partner inside
// the candidate ("(see https://a.example/x)." keeps "https://a.example/x").
qsizetype trimmedLength(const QString& text, qsizetype start, qsizetype length) {
  auto count = [&](QChar c, qsizetype len) {
    qsizetype n = 0;
    for (qsizetype i = start; i < start + len; ++i)
      if (text.at(i) == c) ++n;
    return n;
  };
  while (length > 0) {
    const QChar last = text.at(start + length - 1);
    if (QStringLiteral(".,;:!?'\"").contains(last)) {
      --length;
      continue;
    }
    QChar opener;
    if (last == QLatin1Char(')'))
      opener = QLatin1Char('(');
    else if (last == QLatin1Char(']'))
      opener = QLatin1Char('[');
    else if (last == QLatin1Char('}'))
      opener = QLatin1Char('{');
    if (!opener.isNull() && count(last, length) > count(opener, length)) {
      --length;
      continue;
    }
    break;
  }
  return length;
}

std::shared_ptr<LinkDetector>& installedDetector() {
  static std::shared_ptr<LinkDetector> detector;
  return detector;
}

QMutex& installedDetectorLock() {
  static QMutex mutex;
  return mutex;
}

}  // namespace

QList<LinkDetector::Match> LinkDetector::detectLinks(const QString& text) const {
  QList<Match> matches;
  auto it = linkPattern().globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch found = it.next();
    const qsizetype start = found.capturedStart();
    const qsizetype length = trimmedLength(text, start, found.capturedLength());
    if (length <= 0) continue;
    const QString candidate = text.mid(start, length);

    QUrl url;
    if (found.hasCaptured(QStringLiteral("scheme"))) {
      url = QUrl(candidate, QUrl::TolerantMode);
      if (url.host().isEmpty()) continue;
    } else if (found.hasCaptured(QStringLiteral("mailto"))) {
      url = QUrl(candidate, QUrl::TolerantMode);
      if (url.path().isEmpty()) continue;
    } else {
      if (found.hasCaptured(QStringLiteral("bare")) &&
          !knownTopLevelDomains().contains(found.captured(QStringLiteral("tld")).toLower()))
        continue;
      url = QUrl(QStringLiteral("http://") + candidate, QUrl::TolerantMode);
      if (url.host().isEmpty()) continue;
    }
    if (!url.isValid()) continue;
    matches.append(Match{start, length, url});
  }
  return matches;
}

std::shared_ptr<LinkDetector> LinkDetector::shared() {
  QMutexLocker locker(&installedDetectorLock());
  if (!installedDetector()) installedDetector() = std::make_shared<LinkDetector>();
  return installedDetector();
}

void LinkDetector::setShared(std::shared_ptr<LinkDetector> detector) {
  QMutexLocker locker(&installedDetectorLock());
  installedDetector() = std::move(detector);
}

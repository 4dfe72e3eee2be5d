// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Pasteboard type identifiers as the program uses them, and the one table that maps them to the
// MIME types / X11 targets of the Linux clipboard. A target outside the table keeps its X11 name
// as its identifier.
namespace PasteboardType {

inline const QString string = QStringLiteral("public.utf8-plain-text");
inline const QString rtf = QStringLiteral("public.rtf");
inline const QString html = QStringLiteral("public.html");
inline const QString png = QStringLiteral("public.png");
inline const QString tiff = QStringLiteral("public.tiff");
inline const QString jpeg = QStringLiteral("public.jpeg");
inline const QString jpeg2000 = QStringLiteral("public.jpeg-2000");
inline const QString gif = QStringLiteral("com.compuserve.gif");
inline const QString heic = QStringLiteral("public.heic");
inline const QString heif = QStringLiteral("public.heif");
inline const QString bmp = QStringLiteral("com.microsoft.bmp");
inline const QString icns = QStringLiteral("com.apple.icns");
inline const QString pdf = QStringLiteral("com.adobe.pdf");
inline const QString fileURL = QStringLiteral("public.file-url");
inline const QString url = QStringLiteral("public.url");
inline const QString flatRTFD = QStringLiteral("com.apple.flat-rtfd");
inline const QString concealed = QStringLiteral("org.nspasteboard.ConcealedType");
inline const QString zelkoraMetadata = QStringLiteral("com.brellow.zelkora.metadata");
inline const QString remoteClipboard = QStringLiteral("com.apple.is-remote-clipboard");
inline const QString microsoftDataObject = QStringLiteral("com.microsoft.DataObject");
// Audio files' bytes, by format; `audio` is the family for the formats without a type of their own.
inline const QString audio = QStringLiteral("public.audio");
inline const QString mp3 = QStringLiteral("public.mp3");
inline const QString mpeg4Audio = QStringLiteral("public.mpeg-4-audio");
inline const QString waveformAudio = QStringLiteral("com.microsoft.waveform-audio");
inline const QString aiffAudio = QStringLiteral("public.aiff-audio");
inline const QString flac = QStringLiteral("org.xiph.flac");
inline const QString oggAudio = QStringLiteral("org.xiph.ogg-audio");

// The value password managers put under the concealed type's target.
inline const QByteArray concealedMarkerValue = QByteArrayLiteral("secret");

// The X11 targets of an identifier, preferred first (the first is the one we write); the
// identifier itself when it is not in the table.
QStringList targetsForIdentifier(const QString& identifier);
// The identifier of an X11 target (exact name, or its MIME type without parameters).
QString identifierForTarget(const QString& target);
// The identifiers of an owner's target list, in order, each once; the X11 meta targets
// (TARGETS, TIMESTAMP, MULTIPLE, SAVE_TARGETS) dropped.
QStringList identifiersForTargets(const QStringList& targets);
bool isMetaTarget(const QString& target);
// The picture types a copy is read as, preferred first.
const QStringList& imageTypes();

// Most targets carry the bytes the program keeps under their identifier. The browsers' link
// targets do not: "text/x-moz-url" is UTF-16 "<url>\n<title>", "_NETSCAPE_URL" is 8-bit
// "<url>\n<title>", while the URL type holds the URL alone as UTF-8. These two convert at the
// clipboard's edge: what an owner gave for `target` into the identifier's form, and the
// identifier's bytes into what is offered for `target`.
QByteArray dataFromTarget(const QString& target, const QByteArray& bytes);
QByteArray dataForTarget(const QString& target, const QByteArray& data);

// The MIME type an identifier stands for, when the MIME database knows it.
std::optional<QString> mimeTypeName(const QString& identifier);
// The names log lines give identifiers: each one's MIME type, or the X11 target it came as.
QString logName(const QString& identifier);
QString logNames(const QStringList& identifiers);
// Whether the identifier resolves to a known type (a MIME type the MIME database knows).
bool resolves(const QString& identifier);
// Whether a resolved identifier belongs to one of the standard families: text, image, audio,
// video, PDF, JSON, XML, ZIP, or the URI list.
bool conformsToStandardFamily(const QString& identifier);

// Family tests of a resolved identifier.
bool conformsToFileURL(const QString& identifier);
bool conformsToPDF(const QString& identifier);
bool conformsToImage(const QString& identifier);
bool conformsToRTF(const QString& identifier);
bool conformsToHTML(const QString& identifier);
bool conformsToPlainText(const QString& identifier);

}  // namespace PasteboardType

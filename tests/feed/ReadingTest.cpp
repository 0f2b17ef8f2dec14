// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and signatures: minisign's own files are taken, anything else is refused with the part
// that is wrong named, and a signature verifies only over the exact bytes and comment signed.
// The manifest after its signature: a wrong frame refuses the whole manifest with the reason, a
// wrong product or release is left out with the reason and the rest stays.
#include "FeedTestSupport.h"
#include "TestSupport.h"

#include "feed/ManifestReader.h"
#include "feed/MinisignKey.h"
#include "feed/MinisignSignature.h"
#include "feed/MinisignVerifier.h"
#include "feed/TrustedKeys.h"

#include "catalogue/ProductCatalogue.h"

#include <QJsonArray>

namespace modflash::feed {
namespace {

using testing::goodManifest;
using testing::goodRelease;
using testing::holds;
using testing::ThrowawayKey;
using testing::toBytes;

QByteArray keyLine(QByteArray algorithm = "Ed", int keyBytes = 40) {
    return (algorithm + QByteArray(keyBytes, '\x11')).toBase64();
}

TEST(Keys, MalformedKeyAndSignatureFilesAreRefusedWithTheirFault) {
    const ThrowawayKey key;
    const QList<QByteArray> lines = key.sign("manifest").split('\n');
    ASSERT_GE(lines.size(), 4);
    // The signature file with its line at the index replaced.
    const auto with = [&](int index, const QByteArray& line) {
        QList<QByteArray> changed = lines.mid(0, 4);
        changed[index] = line;
        return changed.join('\n') + '\n';
    };
    const QByteArray good = keyLine(),
                     otherAlgorithm = "Xx" + QByteArray::fromBase64(lines[1]).mid(2);
    const struct {
        const char* what;
        bool signature; // else a key file
        QByteArray text;
        const char* reason;
    } cases[] = {
        {"key not base64", false, "RW!!" + good.mid(4), "not base64"},
        {"key with white space", false, good.left(20) + " " + good.mid(21), "not base64"},
        {"key short", false, keyLine("Ed", 39), "holds 41 bytes"},
        {"key of another algorithm", false, keyLine("Ex"), "not an Ed25519"},
        {"key padding missing", false, keyLine("Ed", 39).chopped(1), "not base64"},
        {"two keys", false, "untrusted comment: a\n" + good + "\n" + good + "\n", "2 public keys"},
        {"comment without key", false, "untrusted comment: a\n", "no key after it"},
        {"no key", false, "", "no public key"},
        {"three lines", true, lines.mid(0, 3).join('\n'), "has 3 lines"},
        {"five lines", true, (lines.mid(0, 4) << "x").join('\n'), "has 5 lines"},
        {"no untrusted comment", true, with(0, "comment: x"), "first line"},
        {"no trusted comment", true, with(2, "comment: x"), "third line"},
        {"signature not base64", true, with(1, "*" + lines[1].mid(1)), "line is not base64"},
        {"signature short", true, with(1, lines[1].left(96)), "holds 72 bytes"},
        {"signature of another algorithm", true, with(1, otherAlgorithm.toBase64()), "algorithm"},
        {"global signature short", true, with(3, lines[3].left(84)), "comment holds 63 bytes"},
        {"huge signature", true, QByteArray(20000, 'a'), "more than"},
    };
    for (const auto& bad : cases) {
        QString reason;
        EXPECT_FALSE(bad.signature ? bool(MinisignSignature::parse(bad.text, &reason))
                                   : bool(MinisignKey::parse(bad.text, &reason)))
            << bad.what;
        EXPECT_TRUE(holds(reason, bad.reason)) << bad.what;
    }
}

TEST(Signatures, OnlyTheBytesAndCommentSignedWithATrustedKeyVerify) {
    const ThrowawayKey key, stranger;
    TrustedKeys trusted;
    QString reason;
    ASSERT_TRUE(trusted.addFile(key.publicKeyPath(), &reason)) << reason.toStdString();
    const auto strangerKey = MinisignKey::parse(stranger.publicKeyText(), &reason);
    ASSERT_TRUE(strangerKey) << reason.toStdString();
    // minisign names the key by the same id in its comment line.
    EXPECT_TRUE(stranger.publicKeyText().contains("public key " +
                                                  strangerKey->keyIdText().toLatin1() + "\n"));

    const QByteArray message = "{\"format\": \"modflash-feed\"}\n";
    const QByteArray signature = key.sign(message), legacy = key.sign(message, true);
    // The signature with one bit flipped in the decoded bytes of a line.
    const auto flipped = [&](int index, int at) {
        QList<QByteArray> lines = signature.split('\n');
        QByteArray raw = QByteArray::fromBase64(lines[index]);
        raw[at] = static_cast<char>(raw[at] ^ 0x40);
        lines[index] = raw.toBase64();
        return lines.join('\n');
    };
    struct Case {
        std::string what;
        QByteArray message, signature;
        QString reason; // empty: verifies
    };
    std::vector<Case> cases{
        {"pre-hashed", message, signature, {}},
        {"legacy", message, legacy, {}},
        {"carriage returns", message, QByteArray(signature).replace("\n", "\r\n"), {}},
        {"signature changed", message, flipped(1, 40), "does not match"},
        {"trusted comment changed", message,
         QByteArray(signature).replace("feed test", "feed tesT"), "trusted comment was changed"},
        {"global signature changed", message, flipped(3, 0), "trusted comment was changed"},
        {"untrusted key", message, stranger.sign(message),
         "key " + strangerKey->keyIdText() + ", which is not a trusted key"},
    };
    for (const QByteArray& each : {signature, legacy})
        for (qsizetype at : {qsizetype(0), message.size() / 2, message.size()}) {
            // A byte changed, or one past the end appended.
            QByteArray changed = message + (at == message.size() ? " " : "");
            changed[at] = static_cast<char>(changed[at] ^ 1);
            cases.push_back({(each == legacy ? "legacy, byte " : "byte ") + std::to_string(at),
                             changed, each, "changed after it was signed"});
        }
    for (const Case& test : cases) {
        const auto result = MinisignVerifier::verify(test.message, test.signature, trusted);
        EXPECT_EQ(result.verified, test.reason.isEmpty()) << test.what;
        EXPECT_TRUE(holds(result.reason, test.reason)) << test.what;
        EXPECT_EQ(result.trustedComment, result.verified ? "feed test" : "") << test.what;
    }
    EXPECT_TRUE(holds(MinisignVerifier::verify(message, signature, TrustedKeys()).reason,
                      "none is trusted"));
}

ManifestReader::Reading read(const QByteArray& bytes) {
    ManifestReader::Context context;
    context.feedName = "stable";
    context.manifestUrl = QUrl("https://feed.example/stable/manifest.json");
    context.now = QDateTime::currentDateTimeUtc();
    return ManifestReader::read(bytes, context, ProductCatalogue());
}

// The good manifest with one member set; an undefined value removes it.
QByteArray with(const QString& key, const QJsonValue& value) {
    QJsonObject manifest = goodManifest();
    manifest.insert(key, value);
    return toBytes(manifest);
}

QJsonObject product(const QString& prefix, const QJsonArray& releases) {
    return {{"prefix", prefix}, {"releases", releases}};
}

TEST(ManifestFrame, OnlyAManifestWithARightFrameIsRead) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto in = [&](int seconds) { return now.addSecs(seconds).toString(Qt::ISODate); };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason; // nullptr: taken
    } cases[] = {
        {"format", with("format", "other"), "not a modflash feed"},
        {"version", with("format_version", 2), "format version 2"},
        {"feed", with("feed", "beta"), "of the feed \"beta\""},
        {"serial text", with("serial", "7"), "serial is not"},
        {"serial fraction", with("serial", 7.5), "serial is not"},
        {"serial negative", with("serial", -1), "serial is not"},
        {"expired", with("expires", in(-60)), "expired"},
        {"issued ahead", with("issued", in(25 * 3600)), "more than a day from now"},
        {"issued a little ahead of this clock", with("issued", in(23 * 3600)), nullptr},
        {"time with offset", with("issued", "2026-12-01T12:00:00+01:00"), "YYYY-MM-DDTHH:MM:SSZ"},
        {"no products", with("products", QJsonValue::Undefined), "no list of products"},
        {"large", with("padding", QString(1024 * 1024, 'x')), "more than 1048576 bytes"},
        {"no JSON", "{\"format\": ", "not JSON"},
        {"no object", "[1]", "not a JSON object"},
        {"no UTF-8", "{\"notes\": \"\xff\"}", "not UTF-8"},
    };
    for (const auto& test : cases) {
        const auto reading = read(test.bytes);
        EXPECT_EQ(bool(reading.manifest), !test.reason) << test.what;
        EXPECT_TRUE(holds(reading.reason, test.reason)) << test.what;
    }
    // A good manifest is read whole.
    const std::optional<Manifest> manifest = read(toBytes(goodManifest(42))).manifest;
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->serial, 42u);
    EXPECT_EQ(manifest->products.at(0).title, "Wendrel");
    EXPECT_EQ(manifest->products.at(0).extension, "bin");
    const FeedRelease& release = manifest->products.at(0).releases.at(0);
    EXPECT_EQ(release.url, QUrl("https://feed.example/stable/images/Wendrel.2.1.bin"));
    EXPECT_EQ(release.date, QDate(2026, 11, 30));
    EXPECT_EQ(release.size, 2048);
    EXPECT_FALSE(release.withdrawn);
}

TEST(ManifestReleases, AWrongReleaseIsLeftOutAndTheRestStays) {
    const struct {
        const char* field;
        QJsonValue value;
        const char* reason; // nullptr: taken
    } cases[] = {
        {"version", "a/b", "holds a \"/\""},
        {"version", ".", "names a directory"},
        {"version", "..", "names a directory"},
        {"version", "2.1\n", "control characters"},
        {"version", "", "empty"},
        {"version", 3, "no version text"},
        {"size", 0, "size is 0"},
        {"size", 2 * 1024 * 1024 + 1, "more than the product's flash"},
        {"size", 2 * 1024 * 1024, nullptr},
        {"size", 1.5, "whole number"},
        {"sha256", QString(64, 'A'), "64 lower-case"},
        {"sha256", QString(63, 'a'), "64 lower-case"},
        {"url", "ftp://feed.example/x.bin", "not an https URL"},
        {"url", "http://feed.example/x.bin", "plain http"},
        {"url", "http://127.0.0.1:8000/x.bin", nullptr},
        {"url", "file:///etc/passwd", "not an https URL"},
        {"url", "https://user:secret@feed.example/x.bin", "user name or password"},
        {"notes", QString(8 * 1024 + 1, 'n'), "longer than 8192"},
        {"notes", "Faster.\nFixed\tthings.", nullptr},
        {"notes", "bell\a", "control characters"},
        {"date", "2026-13-01", "YYYY-MM-DD"},
        {"date", "30.11.2026", "YYYY-MM-DD"},
        {"withdrawn", "yes", "neither true nor false"},
    };
    for (const auto& test : cases) {
        QJsonObject changed = goodRelease();
        changed["version"] = "3.0";
        changed[test.field] = test.value;
        const auto reading =
            read(with("products", QJsonArray{product("Wendrel.", {goodRelease(), changed})}));
        ASSERT_TRUE(reading.manifest) << reading.reason.toStdString();
        const std::string what = std::string(test.field) + " " +
                                 test.value.toVariant().toString().left(20).toStdString();
        EXPECT_EQ(reading.manifest->products[0].releases.size(), test.reason ? 1u : 2u) << what;
        EXPECT_EQ(reading.manifest->leftOut.size(), test.reason ? 1 : 0) << what;
        EXPECT_TRUE(holds(reading.manifest->leftOut.join('\n'), test.reason)) << what;
    }
}

TEST(ManifestReleases, ProductsAreTheCataloguesAndVersionsAreUnique) {
    const QJsonObject release = goodRelease(), wendrel = product("Wendrel.", {release});
    // An AVR product's image is Intel HEX text, larger than the flash it fills.
    QJsonObject hex = release;
    hex["size"] = 96 * 1024;
    const auto reading =
        read(with("products", QJsonArray{wendrel, product("Nonesuch.", {release}), wendrel,
                                         product("drovel_", {hex, release, hex})}));
    ASSERT_TRUE(reading.manifest);
    EXPECT_EQ(reading.manifest->leftOut,
              QStringList({"product \"Nonesuch.\": no product of the catalogue has this prefix",
                           "product \"Wendrel.\": listed twice",
                           "product \"drovel_\": release \"2.1\" is listed 3 times"}));
    EXPECT_EQ(reading.manifest->products.at(1).extension, "hex");
    EXPECT_TRUE(reading.manifest->products.at(1).releases.empty());
}

} // namespace
} // namespace modflash::feed

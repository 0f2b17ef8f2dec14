// SPDX-License-Identifier: GPL-3.0-or-later
// The manifest after its signature: a wrong frame refuses the whole manifest with the reason, a
// wrong product or release is left out with the reason and the rest stays.
#include "FeedTestSupport.h"

#include "feed/ManifestReader.h"

#include "catalogue/ProductCatalogue.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

namespace modflash::feed {
namespace {

using testing::goodManifest;
using testing::toBytes;

ManifestReader::Reading read(const QByteArray& bytes) {
    ManifestReader::Context context;
    context.feedName = "stable";
    context.manifestUrl = QUrl("https://feed.example/stable/manifest.json");
    context.now = QDateTime::currentDateTimeUtc();
    return ManifestReader::read(bytes, context, ProductCatalogue());
}

struct FrameCase {
    const char* what;
    std::function<void(QJsonObject&)> change;
    const char* reason;
};

TEST(ManifestFrame, AWrongFrameRefusesTheWholeManifest) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::vector<FrameCase> cases{
        {"format", [](QJsonObject& m) { m["format"] = "other"; }, "not a modflash feed"},
        {"version", [](QJsonObject& m) { m["format_version"] = 2; }, "format version 2"},
        {"feed", [](QJsonObject& m) { m["feed"] = "beta"; }, "of the feed \"beta\""},
        {"serial text", [](QJsonObject& m) { m["serial"] = "7"; }, "serial is not"},
        {"serial fraction", [](QJsonObject& m) { m["serial"] = 7.5; }, "serial is not"},
        {"serial negative", [](QJsonObject& m) { m["serial"] = -1; }, "serial is not"},
        {"expired", [&](QJsonObject& m) { m["expires"] = now.addSecs(-60).toString(Qt::ISODate); },
         "expired"},
        {"issued ahead",
         [&](QJsonObject& m) { m["issued"] = now.addSecs(25 * 3600).toString(Qt::ISODate); },
         "more than a day from now"},
        {"time with offset", [](QJsonObject& m) { m["issued"] = "2026-12-01T12:00:00+01:00"; },
         "YYYY-MM-DDTHH:MM:SSZ"},
        {"no products", [](QJsonObject& m) { m.remove("products"); }, "no list of products"},
    };
    for (const FrameCase& frame : cases) {
        QJsonObject manifest = goodManifest();
        frame.change(manifest);
        const auto reading = read(toBytes(manifest));
        EXPECT_FALSE(reading.manifest) << frame.what;
        EXPECT_TRUE(reading.reason.contains(frame.reason))
            << frame.what << ": " << reading.reason.toStdString();
    }
    // Issued a little ahead of this computer's clock is taken.
    QJsonObject manifest = goodManifest();
    manifest["issued"] = now.addSecs(23 * 3600).toString(Qt::ISODate);
    EXPECT_TRUE(read(toBytes(manifest)).manifest);
}

TEST(ManifestFrame, TextThatIsNoManifestIsRefused) {
    EXPECT_TRUE(read("{\"format\": ").reason.contains("not JSON"));
    EXPECT_TRUE(read("[1]").reason.contains("not a JSON object"));
    EXPECT_TRUE(read("{\"notes\": \"\xff\"}").reason.contains("not UTF-8"));
    QByteArray large = toBytes(goodManifest());
    large.insert(1, "\"padding\": \"" + QByteArray(1024 * 1024, 'x') + "\", ");
    EXPECT_TRUE(read(large).reason.contains("more than 1048576 bytes"));
}

TEST(ManifestFrame, AGoodManifestIsReadWhole) {
    const auto reading = read(toBytes(goodManifest(42)));
    ASSERT_TRUE(reading.manifest) << reading.reason.toStdString();
    const Manifest& manifest = *reading.manifest;
    EXPECT_EQ(manifest.serial, 42u);
    EXPECT_TRUE(manifest.leftOut.isEmpty());
    ASSERT_EQ(manifest.products.size(), 1u);
    EXPECT_EQ(manifest.products[0].title, "Wendrel");
    EXPECT_EQ(manifest.products[0].extension, "bin");
    ASSERT_EQ(manifest.products[0].releases.size(), 1u);
    const FeedRelease& release = manifest.products[0].releases[0];
    EXPECT_EQ(release.url, QUrl("https://feed.example/stable/images/Wendrel.2.1.bin"));
    EXPECT_EQ(release.date, QDate(2026, 11, 30));
    EXPECT_EQ(release.size, 2048);
    EXPECT_FALSE(release.withdrawn);
}

struct ReleaseCase {
    const char* field;
    QJsonValue value;
    const char* reason; // nullptr: taken
};

TEST(ManifestReleases, AWrongReleaseIsLeftOutAndTheRestStays) {
    const std::vector<ReleaseCase> cases{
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
    for (const ReleaseCase& test : cases) {
        QJsonObject manifest = goodManifest();
        QJsonObject product = manifest["products"].toArray()[0].toObject();
        QJsonArray releases = product["releases"].toArray();
        QJsonObject changed = releases[0].toObject();
        changed["version"] = "3.0";
        changed[test.field] = test.value;
        releases.append(changed);
        product["releases"] = releases;
        manifest["products"] = QJsonArray{product};
        const auto reading = read(toBytes(manifest));
        ASSERT_TRUE(reading.manifest) << reading.reason.toStdString();
        const auto& kept = reading.manifest->products[0].releases;
        const std::string what = std::string(test.field) + " " +
                                 test.value.toVariant().toString().left(20).toStdString();
        if (!test.reason) {
            EXPECT_EQ(kept.size(), 2u) << what;
            EXPECT_TRUE(reading.manifest->leftOut.isEmpty()) << what;
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << what;
        EXPECT_EQ(kept[0].version, "2.1");
        ASSERT_EQ(reading.manifest->leftOut.size(), 1) << what;
        EXPECT_TRUE(reading.manifest->leftOut[0].contains(test.reason))
            << what << ": " << reading.manifest->leftOut[0].toStdString();
    }
}

TEST(ManifestReleases, ProductsAreTheCataloguesAndVersionsAreUnique) {
    QJsonObject manifest = goodManifest();
    QJsonArray products = manifest["products"].toArray();
    const QJsonObject release = products[0].toObject()["releases"].toArray()[0].toObject();
    products.append(QJsonObject{{"prefix", "Nonesuch."}, {"releases", QJsonArray{release}}});
    products.append(products[0]);
    // An AVR product's image is Intel HEX text, larger than the flash it fills.
    QJsonObject hex = release;
    hex["size"] = 96 * 1024;
    QJsonObject duplicate = release;
    duplicate["sha256"] = QString(64, 'b');
    products.append(
        QJsonObject{{"prefix", "drovel_"}, {"releases", QJsonArray{hex, duplicate, hex}}});
    manifest["products"] = products;
    const auto reading = read(toBytes(manifest));
    ASSERT_TRUE(reading.manifest);
    const QStringList& leftOut = reading.manifest->leftOut;
    ASSERT_EQ(leftOut.size(), 3) << leftOut.join(" | ").toStdString();
    EXPECT_TRUE(leftOut[0].contains("Nonesuch.\": no product of the catalogue"));
    EXPECT_TRUE(leftOut[1].contains("Wendrel.\": listed twice"));
    EXPECT_TRUE(leftOut[2].contains("\"2.1\" is listed 3 times"));
    ASSERT_EQ(reading.manifest->products.size(), 2u);
    EXPECT_EQ(reading.manifest->products[1].extension, "hex");
    EXPECT_TRUE(reading.manifest->products[1].releases.empty());
}

} // namespace
} // namespace modflash::feed

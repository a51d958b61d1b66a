#include "paradox/Cipher.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void longPasswordIsCutTo255Bytes();
    void decryptsWhatEncryptionWrote_data();
    void decryptsWhatEncryptionWrote();
};

void TestCipher::checksum_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<quint32>("expected");
    // Keys of genuine tables and of a table written by pxlib.
    QTest::newRow("deneme") << QByteArray("deneme") << 0xDDBD0E3Du;
    QTest::newRow("123") << QByteArray("123") << 0x0A25E09Au;
    QTest::newRow("Deneme: case matters") << QByteArray("Deneme") << 0x710E46E8u;
    QTest::newRow("password") << QByteArray("password") << 0x73BC0DF9u;
    QTest::newRow("abcdefghijk") << QByteArray("abcdefghijk") << 0xAD30E9E9u;
    QTest::newRow("empty: not encrypted") << QByteArray() << 0u;
}

void TestCipher::checksum()
{
    QFETCH(QByteArray, password);
    QFETCH(quint32, expected);
    QCOMPARE(paradox::PasswordChecksum(password.toStdString()), expected);
}

void TestCipher::longPasswordIsCutTo255Bytes()
{
    std::string password(300, 'x');
    for (std::size_t i = 0; i < password.size(); ++i)
        password[i] = static_cast<char>('a' + i % 26);
    const std::uint32_t cut = paradox::PasswordChecksum(password.substr(0, 255));
    QCOMPARE(paradox::PasswordChecksum(password), cut);
    QVERIFY(paradox::PasswordChecksum(password.substr(0, 254)) != cut);
}

void TestCipher::decryptsWhatEncryptionWrote_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<quint32>("blockNumber");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("vector");
    for (const bool vector : {false, true}) {
        const char* gather = vector ? ", 64 at a time" : ", byte by byte";
        QTest::addRow("first block, 2 KiB%s", gather) << 0xAD30E9E9u << 1u << 2048 << vector;
        QTest::addRow("block 300 wraps d, 32 KiB%s", gather) << 0x0A25E09Au << 300u << 32768 << vector;
        QTest::addRow("one chunk, key with zero bytes%s", gather) << 0x01000000u << 65535u << 256 << vector;
    }
}

// Byte by byte, and as texts that end at a NUL or at their width, from any offset, across
// chunk boundaries and groups of eight.
void TestCipher::decryptsWhatEncryptionWrote()
{
    QFETCH(quint32, key);
    QFETCH(quint32, blockNumber);
    QFETCH(int, size);
    QFETCH(bool, vector);
    if (vector && !paradox::ByteDecryptor::VectorAvailable())
        QSKIP("This processor has no AVX-512 byte permutes");
    std::mt19937 random(blockNumber);
    std::vector<std::uint8_t> plain(static_cast<std::size_t>(size));
    for (auto& b : plain)
        b = static_cast<std::uint8_t>(random() % 16 == 0 ? 0 : random());

    std::vector<std::uint8_t> block = plain;
    paradox::EncryptBlock(block.data(), block.size(), key, blockNumber);
    QVERIFY(block != plain);
    paradox::ByteDecryptor decryptor(key, vector ? paradox::ByteDecryptor::Gather::Vector
                                                 : paradox::ByteDecryptor::Gather::Bytes);
    decryptor.SetBlock(blockNumber);
    for (std::size_t i = 0; i < block.size(); ++i)
        if (decryptor.At(block.data(), i) != plain[i])
            QFAIL(qPrintable(QStringLiteral("byte %1").arg(i)));

    std::vector<std::uint8_t> text(256);
    for (std::size_t offset = 0; offset < block.size(); offset += 37)
        for (const std::size_t width : {1, 7, 8, 9, 17, 60, 63, 64, 65, 100, 255}) {
            const std::size_t w = std::min(width, block.size() - offset);
            const auto begin = plain.begin() + static_cast<std::ptrdiff_t>(offset);
            const std::vector<std::uint8_t> expected(
                begin, std::find(begin, begin + static_cast<std::ptrdiff_t>(w), 0));
            const std::size_t n = decryptor.Text(block.data(), offset, w, text.data());
            QCOMPARE(std::vector<std::uint8_t>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n)),
                     expected);
        }
}

QTEST_APPLESS_MAIN(TestCipher)
#include "TestCipher.moc"

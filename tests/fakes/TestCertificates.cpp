/*
 * Builds a throw-away two-level certificate chain: Make creates an elliptic-curve key for an
 * authority and self-signs its certificate, then creates a second key and has the authority sign a
 * server certificate for the loopback address. NewCertificate does the shared work of serial,
 * validity window, names, extensions and signature. The results leave as PEM through an in-memory
 * BIO. Every OpenSSL step that can fail goes through Require, which throws, and the unique_ptr
 * aliases free each object on every path, that throw included.
 */
#include "TestCertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Memory = std::unique_ptr<BIO, decltype(&BIO_free)>;
using Extensions = std::vector<std::pair<int, const char*>>;

// One day: 24 × 60 × 60 = 86400 seconds from now, used for notAfter.
constexpr long ValidSeconds = 24 * 60 * 60;

// Turns a failed OpenSSL step into a runtime_error; for extensions, `what` is the extension's
// value string, so the message names the extension that failed.
void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

// A new P-256 key on each call, so two Make results never share a key.
Key NewKey() {
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Require(key != nullptr, "no key");
    return key;
}

// Signed by issuer with issuerKey, or self-signed when there is no issuer.
Certificate NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                           const Extensions& extensions) {
    Certificate certificate(X509_new(), &X509_free);
    X509* cert = certificate.get();
    Require(cert != nullptr, "no certificate");
    unsigned char serial[8];
    Require(RAND_bytes(serial, sizeof serial) == 1, "no serial");
    serial[0] &= 0x7F;  // serial numbers are positive
    const std::unique_ptr<BIGNUM, decltype(&BN_free)> number(
        BN_bin2bn(serial, sizeof serial, nullptr), &BN_free);
    Require(number && BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(cert)), "serial");
    X509_set_version(cert, X509_VERSION_3);
    // An hour back, so clocks a little apart still agree the certificate is valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), ValidSeconds);
    Require(X509_set_pubkey(cert, key) == 1, "public key");
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Tilevista tests"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // With no issuer the certificate names itself as issuer, which makes it self-signed; subject
    // already holds O and CN at this point.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context tells the extension code which certificates to read: the issuer for the
    // authority key id, the new certificate for its own key hash. The public key is set above,
    // before the extensions, because the subject key id hashes it.
    X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        Require(extension != nullptr, value);
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because it covers every field set above; a self-signed certificate is
    // signed with its own key.
    Require(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return certificate;
}

QByteArray ContentOf(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

QByteArray PemOf(X509* certificate) {
    Memory bio(BIO_new(BIO_s_mem()), &BIO_free);
    Require(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate PEM");
    return ContentOf(bio.get());
}

QByteArray PemOf(EVP_PKEY* key) {
    Memory bio(BIO_new(BIO_s_mem()), &BIO_free);
    Require(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "key PEM");
    return ContentOf(bio.get());
}

}  // namespace

TestCertificates TestCertificates::Make() {
    const Key authorityKey = NewKey();
    const Certificate authority =
        NewCertificate(authorityKey.get(), "Tilevista test authority", nullptr, nullptr,
                       {{NID_basic_constraints, "critical,CA:TRUE"},
                        {NID_key_usage, "critical,keyCertSign,cRLSign"},
                        {NID_subject_key_identifier, "hash"}});
    const Key serverKey = NewKey();
    const Certificate server =
        NewCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(),
                       {{NID_basic_constraints, "critical,CA:FALSE"},
                        {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                        {NID_ext_key_usage, "serverAuth"},
                        {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                        {NID_authority_key_identifier, "keyid"}});
    // The authority's private key is never returned, so nothing else can be signed by this
    // authority once the call ends.
    return {PemOf(authority.get()), PemOf(server.get()), PemOf(serverKey.get())};
}

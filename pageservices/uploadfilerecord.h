#ifndef PAGESERVICES_UPLOADFILERECORD_H
#define PAGESERVICES_UPLOADFILERECORD_H

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <memory>

// A file offered to the page for upload, and the progress of its current
// upload.
struct UploadFileRecord
{
    // ETags of the parts sent so far in the current multipart upload.
    QStringList etags;
    QString path;
    int retryCount = 0;
    // What the parts sent so far hash to, each part once in its order: at
    // completion it must be the digest the file was announced with.
    std::shared_ptr<QCryptographicHash> sentDigest;
    int hashedParts = 0;
};

#endif

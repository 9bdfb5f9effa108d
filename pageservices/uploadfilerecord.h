#ifndef PAGESERVICES_UPLOADFILERECORD_H
#define PAGESERVICES_UPLOADFILERECORD_H

#include <QString>
#include <QStringList>

// A file offered to the page for upload, and the progress of its current
// upload.
struct UploadFileRecord
{
    // ETags of the parts sent so far in the current multipart upload.
    QStringList etags;
    QString path;
    int retryCount = 0;
};

#endif

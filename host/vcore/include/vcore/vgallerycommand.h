#ifndef VCORE_VGALLERYCOMMAND_H
#define VCORE_VGALLERYCOMMAND_H

#include <vcore/vlistcommand.h>

// A list shown as a grid of pictures (styles, shapes); it may be empty
// until the document gives it entries.
class VCORE_EXPORT VGalleryCommand : public VListCommand
{
    Q_OBJECT
public:
    explicit VGalleryCommand(QObject *host, QObject *parent = nullptr);
    ~VGalleryCommand() override;

    int columnCount() const;
    void setColumnCount(int columns);

private:
    int m_columns = 4;
};

#endif

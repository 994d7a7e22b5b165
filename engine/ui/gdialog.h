#ifndef GDIALOG_H
#define GDIALOG_H

#include "engine/ui/gframe.h"

// A framed, modal, stay-on-top top-level that never blocks: exec() only shows it, and the
// answer arrives later through ret(int). Accept gives 0, reject (also Escape) 1.
class GDialog : public GFrame
{
    Q_OBJECT

public:
    // With both receiver and slot (in SLOT() form), ret(int) goes to that slot.
    explicit GDialog(int flags, QObject *receiver = nullptr, const char *slot = nullptr);

    enum Code { Accepted = 0, Rejected = 1 };

    unsigned char escapeDisabled = 0; // set to keep Escape from rejecting

signals:
    void ret(int code);

public slots:
    virtual void exec();
    virtual void accept();
    virtual void reject();
    // Closes, then emits ret(code), even when a closeEvent refused the close.
    virtual void done(int code);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

#endif

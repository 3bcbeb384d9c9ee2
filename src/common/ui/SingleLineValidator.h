#pragma once
#include <QValidator>

namespace ulk {

// Keeps a single-line field on one line (FieldRules::singleLineText): in
// whatever is typed, pasted or set, a tab or line break between two words
// becomes a blank, and the other control characters (BEL, ESC, ...) and the
// invisible format characters (joiners, the marks that turn the direction of
// text, ...) are dropped; the rest is kept.
class SingleLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    static QString withoutControls(const QString &text);
};

} // namespace ulk

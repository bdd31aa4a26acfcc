/*
 * Creates the page of a section; each section number currently leads to the same centred label,
 * under an object name that carries the number.
 */
#include "frame/section_pages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace carvela {

namespace {

// Stands in for a section whose page is not part of this build yet.
class UnavailablePage : public SectionPage {
public:
    UnavailablePage(int section, const PageContext& context) : m_label(new QLabel(this)) {
        setObjectName(QStringLiteral("section-%1").arg(section));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setObjectName(QStringLiteral("not-available"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_label);
        // Sets the label's text, which the constructor left empty.
        setSession(context.session);
    }
    void setSession(const Session&) override { m_label->setText(QStringLiteral("not available yet")); }

private:
    QLabel* m_label;
};

}  // namespace

// The page comes back without a parent, so the caller has to give it one or delete it.
SectionPage* createSectionPage(int section, const PageContext& context, bool wide) {
    Q_UNUSED(wide);
    switch (section) {
        default:
            return new UnavailablePage(section, context);
    }
}

}  // namespace carvela

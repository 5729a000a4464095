#pragma once

#include "components/revenue_code.h"

namespace lookup {

// The revenue-code member's pick lists as the program shows them: frmSearch for codes,
// frmChargeSearcher for posted lines.
class RevenuePickLists : public components::RevenuePickList {
public:
    std::optional<QString> pickCode(db::Connection& connection, const QString& caption,
                                    const QString& criterion,
                                    const components::SearchQuery& query) override;
    std::optional<components::PostedCharge>
    pickPosted(db::Connection& connection, const QString& caption, const QString& criterion,
               const components::SearchQuery& query) override;
};

} // namespace lookup

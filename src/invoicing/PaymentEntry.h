#pragma once

#include <QString>

// How the payment screen reads what is typed into its amount box.
namespace invoicing {

// The amount a text stands for: a number by its full value, also when typed
// with grouping or a currency sign ("$1,000.50" is 1000.5, not 0 or 1);
// any other text by its leading number ("abc" is 0).
double paymentAmount(const QString& text);

// The amount box's text once the user leaves it: "0" for a text that is no
// number (the empty text included), the plain number for one typed with
// grouping or a currency sign, and otherwise the text as typed.
QString amountTextOnLeaving(const QString& text);

} // namespace invoicing

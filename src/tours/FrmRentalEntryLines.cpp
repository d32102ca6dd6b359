#include "tours/FrmRentalEntry.h"

#include "platform/Grid.h"
#include "platform/TextFormat.h"

// The bus-line grid: its columns, its set-up and its display formats.
namespace tours {

const std::array<QString, FrmRentalEntry::ItemColumns>& FrmRentalEntry::itemHeaders()
{
    static const std::array<QString, ItemColumns> headers = {"#",
                                                             "Bus/Trailer",
                                                             "BusID",
                                                             "Start Date",
                                                             "End Date",
                                                             "Driver",
                                                             "DriverID",
                                                             "Add. Driver",
                                                             "Add. Driver ID",
                                                             "Bus Budget",
                                                             "Bus Contract Amt.",
                                                             "Bus Driver Collect Amt.",
                                                             "Bus Client Amt.",
                                                             "Discount Days",
                                                             "Travel In Days",
                                                             "Travel Out Days",
                                                             "Tour Days",
                                                             "Billed Days",
                                                             "Billed Months",
                                                             "Total Miles",
                                                             "Notes",
                                                             "Bus Rate",
                                                             "Rate Type",
                                                             "Bus Total",
                                                             "Bus Pmt Method",
                                                             "Driver Rate",
                                                             "Driver Total",
                                                             "Driver Pmt Method",
                                                             "Add. Driver Rate",
                                                             "Add. Driver Total",
                                                             "Add. Driver Pmt Method",
                                                             "DOT Rate",
                                                             "Rate Type",
                                                             "DOT Total",
                                                             "DOT Pmt Method",
                                                             "Satellite Rate",
                                                             "Rate Type",
                                                             "Satellite Total",
                                                             "Satellite Pmt Method",
                                                             "Internet Rate",
                                                             "Rate Type",
                                                             "Internet Total",
                                                             "Internet Pmt Method",
                                                             "Hotel Buy Out Rate",
                                                             "Hotel Buy Out Total",
                                                             "Hotel Buy Out Pmt Method",
                                                             "Interior Clean Rate",
                                                             "Interior Clean Rate Total",
                                                             "Interior Clean Pmt Method",
                                                             "Bus Wash Rate",
                                                             "Bus Wash Total",
                                                             "Bus Wash Pmt Method",
                                                             "Linen Rate",
                                                             "Linen Total",
                                                             "Linen Pmt Method",
                                                             "Generator Rate",
                                                             "Generator Total",
                                                             "Generator Pmt Method",
                                                             "Fuel Rate",
                                                             "Fuel Total",
                                                             "Fuel Pmt Method",
                                                             "Engine Rate",
                                                             "Engine Total",
                                                             "Engine Pmt Method",
                                                             "Misc. Total",
                                                             "Misc. Pmt Method",
                                                             "Cleaning Total",
                                                             "Cleaning Pmt Method",
                                                             "Permits Total",
                                                             "Permits Pmt Method",
                                                             "Misc. Desc.",
                                                             "Misc. Total",
                                                             "Misc. Pmt Method",
                                                             "Payroll Fee Total",
                                                             "Payroll Fee Pmt Method",
                                                             "Admin Total",
                                                             "Admin Pmt Method",
                                                             "Pickup Date",
                                                             "Pickup Location",
                                                             "Pickup Address",
                                                             "Pickup City",
                                                             "Pickup State",
                                                             "Pickup Zip",
                                                             "Pickup Phone",
                                                             "Pickup Contact(s)",
                                                             "Hotel Room At Pickup",
                                                             "First Drive",
                                                             "Ending Date",
                                                             "Ending Location",
                                                             "Ending Address",
                                                             "Ending City",
                                                             "Ending State",
                                                             "Ending Zip",
                                                             "Ending Phone",
                                                             "Minimum Bunks",
                                                             "Passengers",
                                                             "Pickup Notes",
                                                             "Bus/Trailer Commision/Day",
                                                             "Bus/Trailer Commision/Month",
                                                             "Misc 2 Description",
                                                             "Misc 3 Description",
                                                             "Misc 4 Description"};
    return headers;
}

const QList<int>& FrmRentalEntry::itemMoneyColumns()
{
    static const QList<int> cols = {9,  10, 11, 12, 21, 23, 25, 26, 28, 29, 31, 33, 35,
                                    37, 39, 41, 43, 44, 46, 47, 49, 50, 52, 53, 55, 56,
                                    58, 59, 61, 62, 64, 66, 68, 71, 73, 75, 97, 98};
    return cols;
}
// ---- the bus-line grid

void FrmRentalEntry::SetupItemsGrid()
{
    vsfgItems->setRows(0);
    vsfgItems->setCols(ItemColumns);
    // Cell by cell, so that no text can spill into the next column.
    const auto& headers = itemHeaders();
    vsfgItems->addItem(QStringList(headers.begin(), headers.end()));
    vsfgItems->setFixedRows(1);
    vsfgItems->setFixedCols(2);
}

void FrmRentalEntry::FormatItemsGrid()
{
    vsfgItems->setAllAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (int c : {int(colBusID), int(colDriverID), int(colAddDriverID)})
        vsfgItems->setColHidden(c, true);
    const QString gridMoney = QString::fromLatin1(platform::kGridMoneyFormat);
    for (int c : itemMoneyColumns())
        vsfgItems->setColFormat(c, gridMoney);
    vsfgItems->autoSize(0, vsfgItems->cols() - 1);
    vsfgItems->setFixedRows(1);
    vsfgItems->setFixedCols(2);
    vsfgItems->viewport()->update();
}

} // namespace tours

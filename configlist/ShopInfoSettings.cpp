/*
 * Reads and writes the shop's name, address and telephone as three keys of the "Shop" group
 * through usersettings.
 */
#include "configlist/ShopInfoSettings.h"

#include "platform/dialogs/UserSettings.h"

#include <QDir>

#include <stdexcept>

namespace {

const QString kGroup = QStringLiteral("Shop");
const QString kName = QStringLiteral("name");
const QString kAddress = QStringLiteral("address");
const QString kTelephone = QStringLiteral("telephone");

} // namespace

ShopInfo readShopInfo() {
    return {usersettings::read(kGroup, kName).toString(),
            usersettings::read(kGroup, kAddress).toString(),
            usersettings::read(kGroup, kTelephone).toString()};
}

void writeShopInfo(const ShopInfo& shop) {
    // usersettings::write hands back the path it could not write, or an empty string on success;
    // that path goes into the exception text with native separators.
    const QString notWritten = usersettings::write(
        kGroup, {{kName, shop.name}, {kAddress, shop.address}, {kTelephone, shop.telephone}});
    if (!notWritten.isEmpty()) {
        throw std::runtime_error(QStringLiteral("无法保存店铺信息到 %1")
                                     .arg(QDir::toNativeSeparators(notWritten))
                                     .toStdString());
    }
}

/*
 * Lists the server configuration keys as section and key pairs, for the configuration windows.
 */
#include "storage/ServerConfigLayout.h"

namespace ServerConfigLayout {

// Windows read and write these in list order, so inserting a key shifts every later position.
const std::array<ProfileKey, 7> Basic = { {
    { "Realm", "Name" },
    { "Network", "LogonPort" },
    { "Network", "RealmPort" },
    { "Network", "RealmAddress" },
    { "Realm", "MOTD" },
    { "Network", "Players" },
    { "Realm", "Type" },
} };

// Twenty-two keys: eighteen under Data, then four worker and listener counts under Network.
const std::array<ProfileKey, 22> Advanced = { {
    { "Data", "PacketCompressionLevel" },
    { "Data", "YesPluginDir" },
    { "Data", "ServerMapDataDir" },
    { "Data", "PatchDir" },
    { "Data", "PatchSpeed" },
    { "Data", "AccDBInfo" },
    { "Data", "SecGrpDBInfo" },
    { "Data", "CharTempDBInfo" },
    { "Data", "ItemTempDBInfo" },
    { "Data", "QuestTempDBInfo" },
    { "Data", "NPCTxtTempDBInfo" },
    { "Data", "GameObjectsTemplateDBInfo" },
    { "Data", "CreaturesDBInfo" },
    { "Data", "NodesDBInfo" },
    { "Data", "GameObjectDBInfo" },
    { "Data", "CharsDBInfo" },
    { "Data", "ItemsDBInfo" },
    { "Data", "AddonsDBInfo" },
    { "Network", "ExtraLogonWorkers" },
    { "Network", "ExtraLogonListeners" },
    { "Network", "ExtraRealmWorkers" },
    { "Network", "ExtraRealmListeners" },
} };

// A single key outside both lists, handled on its own.
const ProfileKey BannedAddresses = { "Realm", "BannedIPs" };

} // namespace ServerConfigLayout

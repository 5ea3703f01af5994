// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog template of the language library against the control ids that
// its class addresses, and a picture of each one.
#include "ui/dialog_template.h"
#include "ui/pictures.h"
#include "ui/window_fit.h"

#include "shared/store/EnumTexte.h"
#include "shared/values/testing/shipped_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace templates_test {

namespace {

// What kind of widget a control must be, as far as its class relies on it.
enum class Kind
{
    // Accepts any widget; used where the class only needs the id to exist.
    Any,
    // Must be a QLabel.
    Static,
    // Must be a single-line QLineEdit.
    Edit,
    // Any QAbstractButton, so push buttons, check boxes and radio buttons all pass.
    Button,
    // Must be a QComboBox.
    Combo,
    // Must be a QProgressBar.
    Progress,
    // Any QFrame; QLabel derives from QFrame, so a label also passes this kind.
    Frame,
    // Only a QPlainTextEdit; a QTextEdit would fail.
    MultiLineEdit,
    // Must be a QCheckBox; a plain push button fails.
    Check,
    // Must be a QRadioButton.
    Radio,
    // Must be a QGroupBox.
    Group
};

// One control id a class addresses and the kind of widget it needs under that id.
struct Control
{
    // Matched against object names "id<number>" in the loaded template, both by findControl and by
    // the reverse check.
    int id;
    // The least the class relies on; a widget of a derived class also passes.
    Kind kind;
};

struct TemplateIds
{
    // Both the template's number for loadTemplate and the stem of its .ui file under resources/ui.
    std::uint32_t templateId;
    // The template's size in dialog units: its minimum size.
    QSize dialogUnits;
    // May be empty; for such a template only the reverse check applies, so any id-named control in
    // it fails.
    std::vector<Control> controls;
};

// Shorthand for of(Kind::Edit, ids).
std::vector<Control> edits(std::initializer_list<int> ids)
{
    std::vector<Control> result;
    for (const int id : ids)
        result.push_back({id, Kind::Edit});
    return result;
}

// Gives every id the same kind, keeping the given order; duplicate ids are kept too.
std::vector<Control> of(Kind kind, std::initializer_list<int> ids)
{
    std::vector<Control> result;
    for (const int id : ids)
        result.push_back({id, kind});
    return result;
}

// Takes the left list by value and appends the right one, so chains like of(...) + of(...) +
// edits(...) build one list without changing their operands.
std::vector<Control> operator+(std::vector<Control> a, const std::vector<Control>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The ids each template's class addresses.
const std::vector<TemplateIds>& templateTable()
{
    // Built on the first call and shared by every test. Ids are only compared within their own
    // template, so one id may mean different things in different rows: 1725 is a combo in template
    // 133 but an edit in template 240.
    static const std::vector<TemplateIds> table = {
        {130,
         {400, 230},
         of(Kind::Group, {1442, 1835, 1447, 1838}) +
             of(Kind::Edit, {1000, 1654, 1094, 1095, 1002, 1003, 1007, 1036, 1008, 1037, 1009, 1038, 1011,
                             1062, 1042, 1108}) +
             of(Kind::Static,
                {1833, 1834, 1443, 1444, 1836, 1837, 1840, 1841, 1842, 1450, 1448, 1843, 1449, 1936}) +
             of(Kind::Button, {1655, 1001, 5304, 1010, 57670, 1, 2}) + of(Kind::Check, {1004, 1005, 1006})},
        {133,
         {222, 266},
         of(Kind::Combo, {1725, 1727, 1019, 1016, 1033, 1035}) +
             of(Kind::Edit, {1157, 1022, 1023, 1024, 1025, 1026, 1021, 1027, 1028, 1029, 1030, 1031, 1079}) +
             of(Kind::Static, {1871, 1873, 1878, 1880, 1881, 1882, 1883, 1884, 1885, 1886,
                               1887, 1888, 1889, 1890, 1891, 1905, 1081, 1906, 1907, 1908}) +
             of(Kind::Group, {1879, 1729}) + of(Kind::Button, {1875, 1, 2, 57670})},
        {134,
         {152, 101},
         {{1054, Kind::Static},
          {1053, Kind::Edit},
          {1651, Kind::Static},
          {1, Kind::Button},
          {2, Kind::Button}}},
        {162,
         {222, 106},
         of(Kind::Combo, {1725, 1727, 1019, 1218}) + of(Kind::Edit, {1171}) +
             of(Kind::Static, {1726, 1728, 2183, 2184, 2185, 1332, 1683, 1034, 1733}) +
             of(Kind::Button, {1032, 1, 2, 57670})},
        {163,
         {157, 135},
         of(Kind::Check, {1880, 1881, 1882, 1883, 1884, 1885, 1886, 1887, 1888, 1889, 1890, 1891}) +
             of(Kind::Static, {1471, 1472}) + of(Kind::Button, {1, 2, 57670})},
        {140,
         {420, 251},
         of(Kind::Group, {1996, 1999, 2005, 2158}) + of(Kind::Check, {1057, 1058}) +
             of(Kind::Edit, {1043, 1046, 1048, 1044, 1050, 1052, 1680, 1681, 1103, 1104, 1059, 1159}) +
             of(Kind::Any, {1045, 1047, 1049, 1051}) + of(Kind::Combo, {1105}) +
             of(Kind::Radio, {1169, 1150, 1339, 1340, 1341, 1348, 1349, 1350, 1211, 1234}) +
             of(Kind::Static, {1997, 1998, 2000, 2001, 2157, 2003, 2004, 2007, 2159, 2160, 2161, 2182, 1258,
                               1259, 1382, 1390, 1391, 1392}) +
             of(Kind::Button, {1260, 3089, 1, 2, 57670})},
        {145, {186, 63}, {{1296, Kind::Static}, {1270, Kind::Progress}, {2, Kind::Button}}},
        {147,
         {420, 300},
         of(Kind::Group, {1408, 1303, 1673, 1456, 1406, 1407}) +
             of(Kind::Combo, {1088, 1439, 1122, 1191, 5342, 5343, 5345, 5347}) +
             of(Kind::Static,
                {1123, 1440, 1128, 1251, 2211, 1304, 1305, 1674, 1937, 1935, 1938, 2452, 2453}) +
             of(Kind::Edit, {1125, 1092, 1091, 1090, 2210, 1215, 1209, 1170, 1219, 1220, 1214, 1203}) +
             of(Kind::Button, {1137, 1672, 1401, 1217, 57670, 1, 2}) + of(Kind::Check, {1755, 1409, 1199}) +
             of(Kind::Radio, {2449, 2450, 2451})},
        {150,
         {420, 220},
         of(Kind::Combo, {2220, 1138, 1139}) + of(Kind::Edit, {1013, 1014, 1015, 1039, 1040, 1041, 1042}) +
             of(Kind::Static,
                {1438, 1466, 1467, 1468, 1469, 1520, 1521, 2055, 2056, 2057, 2058, 1452, 1453}) +
             of(Kind::Group, {2059}) + of(Kind::Button, {1458, 1455, 1460, 1461, 1701, 57670, 1, 2})},
        {151,
         {207, 116},
         {{1098, Kind::Combo},
          {1156, Kind::Static},
          {1167, Kind::Static},
          {1932, Kind::Static},
          {1933, Kind::Static},
          {1934, Kind::Static},
          {1, Kind::Button},
          {2, Kind::Button},
          {57670, Kind::Button}}},
        {152, {415, 260}, {{57670, Kind::Button}, {40008, Kind::Button},       {40009, Kind::Button},
                           {40010, Kind::Button}, {40012, Kind::Button},       {40011, Kind::Button},
                           {1330, Kind::Button},  {1331, Kind::Button},        {32864, Kind::Button},
                           {32817, Kind::Button}, {1105, Kind::Combo},         {1100, Kind::Combo},
                           {1319, Kind::Combo},   {1069, Kind::MultiLineEdit}, {1661, Kind::Static},
                           {1662, Kind::Static},  {1663, Kind::Static},        {1664, Kind::Static},
                           {1665, Kind::Static},  {1666, Kind::Static},        {1667, Kind::Static}}},
        {153,
         {420, 230},
         of(Kind::Combo, {1088, 1116, 1073, 1074, 1112, 1114}) + of(Kind::Group, {1151, 1951, 1316}) +
             of(Kind::Static, {1939, 1940, 1941, 1942, 1943, 1944, 1945, 1954, 1327, 2214, 1328,
                               1264, 1946, 1947, 1948, 1949, 1950, 1952, 1953, 1676, 2212}) +
             of(Kind::Edit, {1117, 1160, 1118, 1119, 1120, 1121, 1181, 1110, 1111, 1113, 1115, 1312, 2213}) +
             of(Kind::Button, {1263, 57670, 1, 2}) + of(Kind::Check, {1317})},
        {154,
         {220, 140},
         of(Kind::Group, {2045, 2048}) +
             of(Kind::Static, {2046, 1131, 1145, 2047, 1132, 2049, 2050, 2051, 2052, 1133, 1109, 1190, 2053,
                               1134, 1124, 2054, 1136}) +
             of(Kind::Button, {57670, 1})},
        {159,
         {506, 320},
         of(Kind::Group, {1821, 1825, 1826, 1827}) +
             of(Kind::Combo, {1073, 1319, 1075, 1074, 1245, 1254, 1243}) +
             of(Kind::Edit, {1181, 1182, 1204, 1203, 1212, 1213, 1202}) +
             of(Kind::Radio, {1239, 1240, 1241, 1530, 1237, 1238}) +
             of(Kind::Static, {1823, 1483, 1215, 1251, 1385, 1206, 1207, 1208, 1250, 1249, 1246, 1214, 1253,
                               1255, 1248, 1247, 1244, 1242, 1386}) +
             of(Kind::Any, {1201}) + of(Kind::Button, {1507, 1, 2, 57670})},
        {131,
         {587, 240},
         of(Kind::Frame, {1344}) + of(Kind::Any, {1060}) + edits({1082, 1083, 1179, 1180, 1084, 1085, 1086}) +
             of(Kind::Static, {2165, 2169, 2170, 2171, 2172, 2173, 2175, 2176, 2177}) +
             of(Kind::Group, {2174}) + of(Kind::Button, {57670})},
        {148,
         {467, 185},
         of(Kind::Frame, {1342, 1343}) + of(Kind::Any, {1194}) +
             of(Kind::Static,
                {1227, 1310, 1228, 1226, 1311, 2180, 2181, 1387, 1351, 1388, 1370, 1389, 1519}) +
             of(Kind::Button, {57670})},
        {157,
         {477, 305},
         edits({1198, 1378, 1379, 1380, 1381, 1153, 1204, 1142, 1130, 1144, 1189, 1146,
                1147, 1148, 1149, 1152, 1182, 1195, 1084, 1085, 1086, 1087, 1232, 1233}) +
             std::vector<Control>{{1143, Kind::Button},
                                  {1235, Kind::Button},
                                  {1236, Kind::Button},
                                  {1, Kind::Button},
                                  {40023, Kind::Button},
                                  {57670, Kind::Button},
                                  {2269, Kind::Button},
                                  {1435, Kind::Static},
                                  {1393, Kind::Frame},
                                  {1395, Kind::Frame},
                                  {1398, Kind::Frame},
                                  {1565, Kind::Static},
                                  {2443, Kind::Static}} +
             of(Kind::Group, {1255, 1437, 1744, 1746, 1751, 1754, 1757, 1764}) +
             of(Kind::Static, {1231, 1436, 1731, 1747, 1748, 1749, 1750, 1752, 1753, 1755, 1756, 1758,
                               1759, 1760, 1761, 1762, 1763, 1765, 1766, 1767, 1768, 1394, 1396, 1384})},
        {172,
         {392, 43},
         {{57664, Kind::Button},
          {57600, Kind::Button},
          {57601, Kind::Button},
          {40021, Kind::Button},
          {40022, Kind::Button},
          {40023, Kind::Button},
          {40015, Kind::Button},
          {40016, Kind::Button},
          {40017, Kind::Button},
          {40026, Kind::Button},
          {57665, Kind::Button}}},
        {174,
         {400, 270},
         of(Kind::Static, {1473, 1806, 1810, 1919, 1920, 1921, 1346, 1923, 1924, 1932, 1935, 1933, 1934, 1926,
                           1929, 1930, 1807, 1927}) +
             of(Kind::Group, {2218, 1918, 1931, 1345, 1922, 1925, 1928, 2241}) +
             of(Kind::Edit, {1222, 1223, 1224, 1055, 1056, 1326, 1152, 1096, 1097, 1098, 1099, 1126, 1127,
                             1162, 1139, 1164}) +
             of(Kind::Check, {1225, 1724, 2242}) + of(Kind::Button, {57670, 1, 2})},
        {179,
         {373, 258},
         of(Kind::Static, {2066, 2068, 2070, 2232, 2233, 2080, 2081, 2072, 2073, 2074, 2075, 2076, 2077, 2078,
                           2079, 3006, 3007, 3008}) +
             of(Kind::Edit, {1017, 1063, 1269, 1270, 1262, 1292, 1290, 1293, 3009, 3010, 3011}) +
             of(Kind::Button, {2067, 1020, 1678}) + of(Kind::Combo, {1254, 1243}) +
             of(Kind::Check, {1257, 1101, 1129, 1135, 1107, 1130}) +
             of(Kind::Group, {2069, 2444, 2071, 5392, 3005})},
        {180,
         {307, 234},
         of(Kind::Static, {2162, 2163, 2164, 2231, 2277, 2234, 2222}) + of(Kind::Combo, {1065, 1087, 1089}) +
             of(Kind::Any, {2221})},
        {181,
         {307, 258},
         of(Kind::Group, {2080}) + of(Kind::Static, {2081, 2082, 2083, 2084, 2085, 2086, 2087}) +
             of(Kind::Edit, {1061, 1140, 1154, 1155, 5390}) + of(Kind::Button, {1106, 1141, 1165, 1166}) +
             of(Kind::Check, {1200, 1441}) + of(Kind::Radio, {2446, 2447})},
        {182,
         {373, 295},
         of(Kind::Static, {2087, 2088, 2089, 2090, 2091, 2092, 2093, 2094, 2095, 2096,
                           2097, 2098, 2099, 2100, 2101, 2103, 2104, 2207, 1648, 1646}) +
             of(Kind::Group, {2102}) +
             edits({1252, 1253, 1261, 1265, 1267, 1268, 1273, 1274, 1275, 1276, 1277, 1278,
                    1279, 1280, 1281, 1282, 1283, 1284, 1285, 1288, 1289, 1291, 1295, 1491}) +
             of(Kind::Button, {1679})},
        {183,
         {480, 258},
         of(Kind::Static, {2230, 2111, 2112, 2113, 2114, 2115, 2116, 2117, 2118, 2119, 2120, 2121, 2122,
                           2123, 2124, 2125, 2126, 2127, 2128, 1353, 1354, 1355, 1356, 1357, 1358, 1359,
                           1360, 1361, 1362, 1363, 1364, 1365, 1366, 1367, 1368, 1369, 1370}) +
             of(Kind::Group, {2105, 2106, 2107, 2108, 2109, 2110})},
        {187,
         {220, 160},
         of(Kind::Group, {1480}) + of(Kind::Static, {2060, 2061, 2062, 2063, 2064, 2065, 2066}) +
             edits({1478, 1425, 1426, 1287, 1429, 1256, 1290}) + of(Kind::Button, {1, 2, 57670})},
        {214,
         {320, 369},
         of(Kind::Static, {1850, 1851, 1852, 1853, 1854, 1856, 1857, 1858, 1859, 1635, 1861, 1862,
                           1863, 1864, 1865, 1866, 1867, 1637, 1638, 1639, 1869, 1870, 1640, 1871}) +
             of(Kind::Group, {1855, 1860, 1868}) +
             edits({1609, 1610, 1611, 1612, 1613, 1614, 1615, 1616, 1617, 1619, 1620, 1621, 1622, 1623,
                    1624, 1625, 1626, 1627, 1628, 1629, 1630, 1631, 1633, 1634, 1642, 1643, 1644, 1645}) +
             of(Kind::Button, {1, 2, 57670})},
        {217,
         {373, 345},
         of(Kind::Group, {2132, 2143, 2151}) +
             of(Kind::Static, {2133, 1568, 2134, 2135, 2136, 2137, 2138, 2139, 2140, 2141, 2142, 2144, 1618,
                               2145, 2146, 2147, 2148, 2149, 2150, 2152, 2153, 2154, 2155, 2156, 2157}) +
             edits({1609, 1610, 1611, 1612, 1613, 1614, 1615, 1616, 1617, 1619, 1620, 1621, 1622,
                    1623, 1624, 1625, 1626, 1627, 1628, 1629, 1630, 1631, 1633, 1634, 1642, 1643}) +
             of(Kind::Button, {1677})},
        {186,
         {574, 258},
         of(Kind::Static, {1964, 1965, 1966, 1967, 1969, 1970, 1971, 1484, 1544}) + of(Kind::Frame, {1433}) +
             of(Kind::Edit, {1419, 1475, 1421, 1422, 1502, 1503}) + of(Kind::Check, {1431}) +
             of(Kind::Group, {1959, 1963, 1968}) +
             of(Kind::Button, {1432, 1012, 1961, 1962, 1960, 1517, 1493, 57670, 1, 2})},
        {198, {127, 135}, {}},
        {199, {127, 135}, {}},
        {209,
         {232, 161},
         of(Kind::Combo, {1725, 1727, 1019}) +
             of(Kind::Edit, {1157, 1022, 1023, 1024, 1025, 1026, 1021, 1027, 1028, 1029, 1030, 1031}) +
             of(Kind::Static, {1984, 1986, 1880, 1881, 1882, 1883, 1884, 1885, 1886, 1887, 1888, 1889, 1890,
                               1891, 1994, 1990, 1991, 1995}) +
             of(Kind::Group, {1992}) + of(Kind::Button, {1988, 1, 2, 57670})},
        {212,
         {420, 257},
         of(Kind::Combo, {1100}) + of(Kind::Group, {2035, 2036, 1684, 1687, 2202, 2457}) +
             of(Kind::Edit, {1126, 1127, 1070, 1185, 2201, 2203, 1187, 2204, 2458}) +
             of(Kind::Static,
                {1462, 1464, 1569, 1571, 1459, 1451, 1570, 1572, 1688, 2037, 2039, 2044, 2038, 2439}) +
             of(Kind::Check, {1685}) + of(Kind::Button, {1, 2, 57670})},
        {208, {320, 170}, {{1542, Kind::Frame}}},
        {215, {320, 170}, {{1542, Kind::Frame}}},
        {218, {152, 76}, {{1653, Kind::Static}, {2, Kind::Button}}},
        {142,
         {540, 330},
         of(Kind::Combo, {1093, 1100}) + edits({1096, 1097, 1102, 1163, 1216, 1068, 1099}) +
             of(Kind::Check, {2233, 2228, 2237}) +
             of(Kind::Static, {2040, 1335, 1337, 2041, 1230, 2042, 1686, 2043, 2199, 2200}) +
             of(Kind::Frame, {1347}) + of(Kind::Button, {1064, 1066, 1067, 1, 2, 57670})},
        {205,
         {387, 162},
         edits({1508, 1512, 2236, 1936}) + of(Kind::Radio, {1509, 1510}) + of(Kind::Combo, {1100}) +
             of(Kind::Group, {1819, 2012}) +
             of(Kind::Static, {1511, 1514, 1515, 1818, 1820, 1985, 1987, 1989, 1993, 2017}) +
             of(Kind::Button, {1513, 2198, 2197, 2, 57670})},
        {211,
         {374, 200},
         of(Kind::Static, {1659, 1781, 1782, 1783, 1784, 1785, 1786, 1787, 1788, 1789, 1790,
                           1791, 1793, 1795, 1797, 1799, 1800, 1801, 1802, 1808, 1809, 1810}) +
             edits({1274, 1275, 1277, 1278, 1253, 1286, 1280, 1281, 1283, 1284, 1372, 1373, 1374, 1377, 1375,
                    1371, 1161, 1376}) +
             of(Kind::Progress, {1597, 1602, 1603, 1604, 1605, 1606}) +
             of(Kind::Button, {1792, 1794, 1796, 1798, 1803, 1804, 57670, 40023, 1768, 1805})},
        {213,
         {400, 234},
         of(Kind::Group, {2186, 2191}) +
             of(Kind::Static, {2192, 2033, 2193, 2194, 2195, 2196, 2197, 2028, 2029, 2188, 2189, 2190, 2168,
                               2030, 2031, 1576, 1658, 1641}) +
             edits({1573, 1575, 1577, 1578, 1579, 1580, 1581, 1582, 1589, 1590, 1591,
                    1592, 1593, 1594, 1595, 1596, 1567, 1598, 1599, 1600, 1583, 1584,
                    1585, 1586, 1587, 1588, 1609, 1610, 1611, 1612, 1613, 1614, 1608}) +
             of(Kind::Progress, {1601, 1602, 1603, 1604, 1605, 1606}) +
             of(Kind::Button, {1607, 57670, 40023, 2034, 2032})},
        {228,
         {250, 170},
         of(Kind::Group, {1848}) + of(Kind::Check, {1644, 1645, 1647, 1649, 1650, 1652}) +
             of(Kind::Static, {1849, 1656}) + of(Kind::Button, {57670})},
        {240,
         {348, 368},
         of(Kind::Edit, {1695, 1703, 1709, 1711, 1713, 1715, 1717, 1719, 1722, 1723, 1725}) +
             of(Kind::Radio, {1692, 1693}) + of(Kind::Check, {1707}) + of(Kind::Group, {1691, 1706}) +
             of(Kind::Static,
                {1694, 1697, 1698, 1700, 1702, 1705, 1708, 1710, 1712, 1714, 1716, 1718, 1721, 1724}) +
             of(Kind::Button, {1696, 1704, 1720, 1726, 57670, 1, 2})},
        {254,
         {272, 95},
         {{2224, Kind::MultiLineEdit},
          {2225, Kind::Static},
          {2226, Kind::Button},
          {2227, Kind::Button},
          {57670, Kind::Button},
          {1, Kind::Button},
          {2, Kind::Button}}},
        {2324, {157, 130}, {}},
        {188,
         {420, 321},
         of(Kind::Group, {1972, 1974, 1975, 1980}) +
             of(Kind::Static, {1973, 1976, 1977, 1981, 1982, 1983, 2166}) +
             of(Kind::Frame, {1413, 1414, 1420}) +
             of(Kind::Edit, {1477, 1424, 1423, 1479, 1427, 1505, 1506}) + of(Kind::Combo, {1500, 1504}) +
             of(Kind::Button,
                {1411, 1415, 1428, 1412, 1416, 1482, 1410, 1417, 1430, 1418, 1474, 1476, 1494, 57670, 1, 2})},
        {203,
         {357, 236},
         of(Kind::Group, {1892}) + of(Kind::Frame, {1499}) + of(Kind::Combo, {1504, 1500}) +
             of(Kind::Edit, {1505, 1506}) + of(Kind::Static, {1910, 1912, 1913}) +
             of(Kind::Button, {1497, 1498, 1496, 1501, 57670, 1, 2})},
        {207,
         {412, 246},
         of(Kind::Static, {1738, 1540, 1741, 1744, 1742, 1743, 1730, 1745}) +
             of(Kind::Edit, {1521, 1537, 1526, 1529, 2237, 2238}) +
             of(Kind::Group, {1739, 1740, 1538, 1539, 2235}) +
             of(Kind::Radio, {1531, 1532, 1533, 1534, 1535, 1536}) + of(Kind::Combo, {2236}) +
             of(Kind::Button, {1527, 1528, 2326, 2327, 57670, 1, 2})},
        {2421,
         {222, 222},
         of(Kind::Static, {3115, 3116, 3117}) + of(Kind::Combo, {1725}) + of(Kind::Edit, {3119}) +
             of(Kind::Any, {3118}) + of(Kind::Button, {1, 2, 57670})},
        {5016,
         {222, 76},
         of(Kind::Static, {2205, 2206, 2204}) + of(Kind::Combo, {1725, 1727, 1019}) +
             of(Kind::Button, {1, 2, 57670})},
        {2425,
         {420, 220},
         of(Kind::Check, {3147}) + of(Kind::Combo, {1500}) +
             of(Kind::Edit, {3139, 3140, 3023, 1146, 1147, 1148, 1504}) + of(Kind::Group, {3135, 3150}) +
             of(Kind::Static, {3134, 3136, 3137, 3138, 3142, 3144, 3145, 3149}) + of(Kind::Frame, {3148}) +
             of(Kind::Button, {3146, 3155, 57670, 1, 2})},
        {258,
         {662, 262},
         of(Kind::Group, {2270, 2305, 2273, 2312, 2271, 2272, 2284, 2281}) +
             of(Kind::Static,
                {2223, 2316, 2219, 2308, 2216, 2215, 2217, 5393, 2313, 2228, 2239, 2240, 2244, 2245, 2248,
                 2249, 2250, 2214, 2264, 2265, 3099, 2251, 2252, 2262, 2279, 2267, 2268, 2282, 2280, 2347}) +
             of(Kind::Combo, {2283, 1100, 2306, 2310, 2220, 2304, 2307}) +
             of(Kind::Edit,
                {2315, 2309, 2311, 2303, 1253, 2295, 2296, 2297, 2298, 2299, 2300, 2302, 1254, 2317, 2319}) +
             of(Kind::Check, {2294, 2322}) + of(Kind::MultiLineEdit, {2314}) +
             of(Kind::Button, {5391, 2275, 2301, 2346, 2266, 57670, 2318})},
        {296,
         {592, 246},
         of(Kind::Group, {2327, 2333, 2342, 2335, 2345}) +
             of(Kind::Static, {2329, 2331, 2328, 2330, 2332, 2334, 2343, 2344, 2346, 2347, 2348,
                               2336, 2337, 2338, 2339, 2340, 2341, 2355, 2349, 2350, 2354}) +
             of(Kind::Radio, {2352, 2353}) + of(Kind::MultiLineEdit, {2351}) + of(Kind::Button, {57670, 1})},
        // The housekeeping dialogs: about box, module list, deletion of the
        // user's entries, backup and restore, installer data.
        {132,
         {239, 162},
         of(Kind::Static, {128, 160, 1298, 1254, 1299, 2167, 1566}) + of(Kind::Button, {1383, 1, 57670})},
        {184,
         {400, 165},
         of(Kind::Static, {1915, 1266, 1916, 1294, 1917, 1318, 7810, 7813, 7811, 7814, 7812, 7815, 1193, 1320,
                           1321, 1195}) +
             of(Kind::Check, {1397, 1399, 1400, 1401}) + of(Kind::Button, {1})},
        {166, {241, 215}, of(Kind::Any, {1313}) + of(Kind::Button, {1314, 1, 57670})},
        {168,
         {301, 87},
         of(Kind::Group, {1958}) + of(Kind::Radio, {1210, 1329}) + of(Kind::Edit, {1324}) +
             of(Kind::Button, {1322, 1323, 1325, 1, 57670})},
        {5013,
         {475, 190},
         of(Kind::Static, {4326, 4397, 4398, 4401, 4402, 4403, 4404, 4405, 5389, 5388}) +
             of(Kind::Edit, {5378, 1221, 5382, 5383, 5384, 5385, 5386, 5387}) +
             of(Kind::Group, {1770, 4406}) + of(Kind::Button, {5379, 1, 2, 57670})},
        {5025,
         {332, 141},
         of(Kind::Group, {2273}) +
             of(Kind::Static, {2254, 2258, 2255, 2259, 2256, 2260, 2257, 2261, 2317, 2276, 2253, 2278, 2292,
                               2293, 2284, 2285, 2286, 2287, 2288, 2289, 2290, 2291, 2274, 2324, 2263}) +
             of(Kind::Button, {57670, 1})},
        {5017, {132, 130}, {}},
        {5026, {380, 180}, {{1542, Kind::Frame}}},
        {5027, {380, 180}, {{1542, Kind::Frame}}},
        // The soil-type editor and the small dialogs of the house and heat-source pages.
        {158,
         {167, 117},
         of(Kind::Static, {1769, 1811, 1812, 1813}) + of(Kind::Edit, {1188, 1078, 1077, 1080}) +
             of(Kind::Button, {1, 57670})},
        {185,
         {172, 90},
         of(Kind::Static, {1402, 1403, 1404, 1405, 1828, 1829, 1830, 1831, 1832}) + of(Kind::Button, {1})},
        {201,
         {127, 90},
         of(Kind::Static, {1955}) + of(Kind::Radio, {1486, 1487, 1488, 1489}) + of(Kind::Button, {1})},
        {5010,
         {422, 266},
         of(Kind::Group, {1844}) + of(Kind::Radio, {5305, 5306, 5311, 5312}) +
             of(Kind::Edit, {5307, 5308, 5309, 5310, 1737, 5317, 5315}) +
             of(Kind::Static, {1845, 1846, 1847, 1848, 5313, 5314, 5316}) + of(Kind::Button, {1, 2, 57670})},
        {5014,
         {212, 130},
         of(Kind::Combo, {1075}) + of(Kind::Edit, {1078, 1077, 1080}) +
             of(Kind::Static, {1814, 1815, 1816, 1817}) + of(Kind::Button, {1735, 1, 2, 57670})},
        {5015,
         {222, 135},
         of(Kind::Group, {1956}) +
             of(Kind::Edit, {1157, 1022, 1023, 1024, 1025, 1026, 1021, 1027, 1028, 1029, 1030, 1031}) +
             of(Kind::Static,
                {1880, 1881, 1882, 1883, 1884, 1885, 1886, 1887, 1888, 1889, 1890, 1891, 1957}) +
             of(Kind::Button, {1, 2, 57670})},
    };
    return table;
}

// qobject_cast also accepts subclasses, so each kind checks for "is at least this class"; Any
// returns true without looking at the widget.
bool hasKind(const QWidget* widget, Kind kind)
{
    switch (kind) {
    case Kind::Any:
        return true;
    case Kind::Static:
        return qobject_cast<const QLabel*>(widget) != nullptr;
    case Kind::Edit:
        return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case Kind::MultiLineEdit:
        return qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
    case Kind::Button:
        // The loosest button test: check boxes and radio buttons are QAbstractButtons too.
        return qobject_cast<const QAbstractButton*>(widget) != nullptr;
    case Kind::Combo:
        return qobject_cast<const QComboBox*>(widget) != nullptr;
    case Kind::Progress:
        return qobject_cast<const QProgressBar*>(widget) != nullptr;
    case Kind::Frame:
        // Passes labels, since QLabel is a QFrame.
        return qobject_cast<const QFrame*>(widget) != nullptr;
    case Kind::Check:
        return qobject_cast<const QCheckBox*>(widget) != nullptr;
    case Kind::Radio:
        return qobject_cast<const QRadioButton*>(widget) != nullptr;
    case Kind::Group:
        return qobject_cast<const QGroupBox*>(widget) != nullptr;
    }
    // Only a value outside the listed enumerators reaches this line.
    return false;
}

// The template files of the source tree, by id.
std::set<std::uint32_t> templateFiles()
{
    // MULDREX_SOURCE_DIR names the source tree, so the tests read the template files in
    // resources/ui there.
    const std::filesystem::path folder = std::filesystem::path(MULDREX_SOURCE_DIR) / "resources" / "ui";
    std::set<std::uint32_t> ids;
    // Every .ui stem must be a number: std::stoul throws on a stem such as "dialog", and the throw
    // fails whichever test is listing the files.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".ui")
            ids.insert(static_cast<std::uint32_t>(std::stoul(entry.path().stem().string())));
    // A std::set, so the tests walk the templates in ascending id order.
    return ids;
}

// The template's controls with an id, as "id<number>" object names.
std::set<int> controlIds(const QWidget* root)
{
    // Only names that are exactly "id" and digits count: "id1725" gives 1725, while "id1725x",
    // unnamed widgets and Qt's internal children give nothing.
    static const QRegularExpression name(QStringLiteral("^id(\\d+)$"));
    std::set<int> ids;
    // findChildren searches recursively, so controls inside group boxes and frames are counted as
    // well.
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        const auto match = name.match(child->objectName());
        if (match.hasMatch())
            ids.insert(match.captured(1).toInt());
    }
    return ids;
}

// Checks one direction only: every file has a table row. A row without a file fails in the next
// test, when loadTemplate returns nothing.
TEST(Templates, EveryTemplateFileHasItsTableOfControlIds)
{
    std::set<std::uint32_t> tabled;
    for (const TemplateIds& row : templateTable())
        tabled.insert(row.templateId);
    for (const std::uint32_t id : templateFiles())
        EXPECT_TRUE(tabled.count(id))
            << "template " << id << " has no table of the control ids its class uses";
}

// Checks each row both ways: every id the class addresses exists with the right kind, and every
// id-named control in the template is one the class addresses.
TEST(Templates, EveryTemplateHoldsTheControlsItsClassAddresses)
{
    // Kept alive for the whole test, so every template below is loaded while it is in scope.
    const testing_support::ShippedTexts texts;
    for (const TemplateIds& row : templateTable()) {
        SCOPED_TRACE(testing::Message() << "template " << row.templateId);
        ui::TemplateError error;
        // On failure the dialog is null and error.reason says why; the failure is recorded and the
        // loop moves on, so one missing template does not hide problems in the rest.
        const auto dialog = ui::loadTemplate(row.templateId, nullptr, &error);
        if (!dialog) {
            ADD_FAILURE() << "template " << row.templateId << " is missing: " << error.reason.toStdString();
            continue;
        }
        // The dialog's own object name must be the name controlName gives its template id, the
        // same naming scheme as its controls.
        EXPECT_EQ(dialog->objectName(), ui::controlName(static_cast<int>(row.templateId)));
        for (const Control& control : row.controls) {
            // Looked up without a type, so a wrong kind can be reported with the widget's actual
            // class name instead of a plain null.
            const QWidget* widget = ui::findControl(dialog.get(), control.id);
            if (!widget) {
                ADD_FAILURE() << "template " << row.templateId << " lacks control " << control.id;
                continue;
            }
            // On failure the message names the widget's real class, e.g. QLineEdit where a Combo
            // was expected.
            EXPECT_TRUE(hasKind(widget, control.kind))
                << "template " << row.templateId << ": control " << control.id << " is a "
                << widget->metaObject()->className();
        }
        // Every id in the template is one the class knows: a mistyped id
        // would leave the class's control missing and a stray one behind.
        std::set<int> known;
        // All ids the class addresses, as a set for the reverse lookup.
        for (const Control& control : row.controls)
            known.insert(control.id);
        // The reverse direction: an id-named control in the template that is not in the row fails
        // here.
        for (const int id : controlIds(dialog.get()))
            EXPECT_TRUE(known.count(id)) << "template " << row.templateId << " has control " << id
                                         << " that its class does not address";
    }
}

// Checks the template size from the table against the minimum size the loaded dialog gets.
TEST(Templates, TheMinimumSizeIsTheTemplateSizeInDialogUnits)
{
    // The templates give their minimum size in pixels of the font cell of 6 x 13
    // pixels that the dialog units were converted with (template 134: 152 x 101
    // units are 228 x 164 pixels); one pixel of rounding either way.
    const testing_support::ShippedTexts texts;
    for (const TemplateIds& row : templateTable()) {
        SCOPED_TRACE(testing::Message() << "template " << row.templateId);
        // ASSERT stops at a missing template, which the previous test already reports one by one.
        const auto dialog = ui::loadTemplate(row.templateId);
        ASSERT_TRUE(dialog);
        // Width is units * 6 / 4 and height units * 13 / 8: template 145's 186 x 63 units give 279
        // and 102.375 pixels, and the tolerance of one pixel covers that fraction.
        EXPECT_NEAR(dialog->minimumWidth(), row.dialogUnits.width() * 6.0 / 4.0, 1.0);
        EXPECT_NEAR(dialog->minimumHeight(), row.dialogUnits.height() * 13.0 / 8.0, 1.0);
    }
}

// The fields of a template file to which the template gives a least width of
// its own, which the layout may squeeze them to.
std::set<QString> fieldsWithALeastWidth(std::uint32_t id)
{
    // Reads the raw .ui source rather than the loaded widgets; a file that cannot be opened gives
    // an empty set, so all its fields are then held to the width check.
    const std::filesystem::path file =
        std::filesystem::path(MULDREX_SOURCE_DIR) / "resources" / "ui" / (std::to_string(id) + ".ui");
    QFile in(QString::fromStdString(file.string()));
    std::set<QString> names;
    if (!in.open(QIODevice::ReadOnly))
        return names;
    const QString text = QString::fromUtf8(in.readAll());
    // Anchored at the start of a piece, which after the split below begins with the widget's
    // attributes, so only line edits with names like id1234 match; the first group is that name.
    static const QRegularExpression field(QStringLiteral("^class=\"QLineEdit\" name=\"(id\\d+)\""));
    // The width must be a positive number without a leading zero, so a minimumSize width of 0 does
    // not count as a least width of its own.
    static const QRegularExpression least(
        QStringLiteral("name=\"minimumSize\">\\s*<size>\\s*<width>([1-9]\\d*)</width>"));
    // Splitting at every "<widget " gives one piece per widget; the least-width pattern is
    // searched only up to the piece's first "</widget>", so properties of an enclosing element
    // that follow the field's closing tag are not taken for the field's own.
    for (const QString& widget : text.split(QStringLiteral("<widget "))) {
        const auto match = field.match(widget);
        if (match.hasMatch() && least.match(widget.section(QStringLiteral("</widget>"), 0, 0)).hasMatch())
            names.insert(match.captured(1));
    }
    return names;
}

// A window may open at its least size: its layout then squeezes what it can,
// but never a field below the width its template gives it, where a figure
// would show its last digits only ("948" of 2948).
TEST(Templates, AtTheLeastSizeEveryFieldKeepsItsTemplateWidth)
{
    // Kept alive for the whole test, so every template is loaded while it is in scope.
    const testing_support::ShippedTexts texts;
    for (const std::uint32_t id : templateFiles()) {
        SCOPED_TRACE(testing::Message() << "template " << id);
        // ASSERT stops the test at the first template that cannot be loaded.
        const auto dialog = ui::loadTemplate(id);
        ASSERT_TRUE(dialog);
        // The smallest size the window can take: the larger, in each dimension, of the layout's
        // minimum size hint and the template's minimum size.
        dialog->resize(dialog->minimumSizeHint().expandedTo(dialog->minimumSize()));
        dialog->show();
        // Lets the layout apply its geometry before the widths are read.
        QApplication::processEvents();
        const std::set<QString> ownLeastWidth = fieldsWithALeastWidth(id);
        for (const QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            // Skipped: hidden fields, fields without a maximum width (QWIDGETSIZE_MAX), fields
            // with a least width of their own in the template, and unnamed or Qt-internal ones.
            if (!field->isVisibleTo(dialog.get()) || field->maximumWidth() == QWIDGETSIZE_MAX ||
                ownLeastWidth.count(field->objectName()) || field->objectName().isEmpty() ||
                field->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // A field must be as wide as its size hint or its maximum width, whichever is smaller:
            // a field capped at 50 px with a hint of 80 must be at least 50 px wide.
            EXPECT_GE(field->width(), std::min(field->maximumWidth(), field->sizeHint().width()))
                << field->objectName().toStdString() << " is " << field->width() << " px wide of "
                << field->maximumWidth();
        }
        // Hidden before the dialog is destroyed and the next template is loaded.
        dialog->hide();
    }
}

// Every label of every template, shown at the size its window opens with, is
// high enough for all that its font draws: the accents of the capitals ("Ś", "Ż",
// "Ó") above its first line and the tails of "g" and "ę" below its last stay
// inside it, whichever text the text table gives it.
TEST(Templates, EveryLabelHoldsItsFontsFullHeight)
{
    // Kept alive for the whole test, so the labels carry the texts it provides.
    const testing_support::ShippedTexts texts;
    // Accented capitals reach highest above the baseline and the descenders of g, j, p, y and ę
    // reach lowest below it, so the tight box of this string spans the font's ink in both
    // directions.
    const QString letters = QStringLiteral(u"ŚŻŹÓŁĆgjpyę");
    for (const std::uint32_t id : templateFiles()) {
        SCOPED_TRACE(testing::Message() << "template " << id);
        const auto dialog = ui::loadTemplate(id);
        ASSERT_TRUE(dialog);
        // Sized by the program's own fitting, so the labels are measured at the size the user
        // first sees.
        ui::fitToScreen(dialog.get());
        dialog->show();
        QApplication::processEvents();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // Skipped: hidden labels, labels showing a picture, empty ones, and rich text, whose
            // layout the plain-text bounding rect below does not reproduce.
            if (!label->isVisibleTo(dialog.get()) || !label->pixmap().isNull() || label->text().isEmpty() ||
                Qt::mightBeRichText(label->text()))
                continue;
            const QFontMetrics metrics = label->fontMetrics();
            // Relative to the baseline: ink.top() is negative (how far above it the ink reaches),
            // ink.bottom() is positive (how far below).
            const QRect ink = metrics.tightBoundingRect(letters);
            // The area the text is laid out in: the contents rectangle shrunk by the label's
            // margin on every side.
            const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            // The label's own alignment and wrapping, so the computed block of lines lies where
            // the label draws its text.
            const int flags =
                static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            // With word wrap this can hold several lines; its top and height give the first and
            // last baselines below.
            const QRect lines = metrics.boundingRect(area, flags, label->text());
            // First baseline = top of the text block + ascent; last baseline = bottom of the block
            // - descent.
            const int firstBaseline = lines.top() + metrics.ascent();
            const int lastBaseline = lines.top() + lines.height() - metrics.descent();
            const std::string name =
                (label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\""))
                    .toStdString();
            // With the first baseline at 14 px and accents reaching 15 px above it, 14 + (-15) =
            // -1 and the check fails: the accents would be cut at the label's top.
            EXPECT_GE(firstBaseline + ink.top(), 0)
                << name << " loses the tops of accents: line at " << firstBaseline << ", accents "
                << -ink.top() << " px above it";
            // The lowest ink must lie inside the label's full height; with the last baseline at
            // 20, tails of 4 px and a label 24 px high, 24 is not below 24 and the check fails.
            EXPECT_LT(lastBaseline + ink.bottom(), label->height())
                << name << " loses the tails of letters: line at " << lastBaseline << " of "
                << label->height();
        }
        // Hidden before the dialog is destroyed and the next template is loaded.
        dialog->hide();
    }
}

TEST(Templates, TheSketchWindowsShowTheirStorageSketch)
{
    const testing_support::ShippedTexts texts;
    // The four templates that show a picture; their control tables are empty, so the picture is
    // found by class alone.
    const struct
    {
        std::uint32_t templateId;
        // The expected pixel size of the shown pixmap.
        QSize bitmapSize;
    } rows[] = {{198, {150, 200}}, {199, {150, 200}}, {5017, {188, 200}}, {2324, {222, 175}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "template " << row.templateId);
        const auto dialog = ui::loadTemplate(row.templateId);
        ASSERT_TRUE(dialog);
        // Takes the first QLabel child as the picture; the ASSERT stops the row if the template
        // has no label at all.
        const auto* picture = dialog->findChild<QLabel*>();
        ASSERT_NE(picture, nullptr);
        // A label without a pixmap gives a null pixmap, whose size does not match.
        EXPECT_EQ(picture->pixmap().size(), row.bitmapSize);
    }
}

// The lists of the seven operating modes (the heat source's absorber page,
// the dimensioning wizard's selection page, the VDI 4650 dialog) show each
// mode whole, the longest, "monoenergetyczny częściowo równoległy", too, at
// the size the window opens with.
TEST(Templates, TheOperatingModeListsShowEveryModeWhole)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        std::uint32_t templateId;
        // The id of the mode combo box in that template.
        int combo;
    } rows[] = {{153, 1073}, {159, 1073}, {258, 2306}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "template " << row.templateId);
        const auto dialog = ui::loadTemplate(row.templateId);
        ASSERT_TRUE(dialog);
        auto* modi = ui::findControl<QComboBox>(dialog.get(), row.combo);
        ASSERT_NE(modi, nullptr);
        // Clears the template's own items and adds modes 0 to 6, each with its shipped text from
        // getBetriebsweiseIDS via CKVXString's m_str, so the check measures the real wording.
        modi->clear();
        for (int modus = 0; modus <= 6; ++modus)
            modi->addItem(QString::fromStdU16String(CKVXString(getBetriebsweiseIDS(modus), nullptr).m_str));
        // The size the layout asks for, at least the template size, the same size the rendering
        // test below uses.
        dialog->resize(dialog->sizeHint().expandedTo(dialog->minimumSize()));
        dialog->show();
        QApplication::processEvents();
        for (int modus = 0; modus <= 6; ++modus) {
            // Each mode is made current in turn, since the edit field shows only the current text.
            modi->setCurrentIndex(modus);
            QStyleOptionComboBox option;
            option.initFrom(modi);
            // The style's rectangle for the text part of the combo, without its arrow and frame;
            // the current text's advance must fit inside it.
            const QRect feld = modi->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, modi);
            EXPECT_GE(feld.width(), modi->fontMetrics().horizontalAdvance(modi->currentText()))
                << modi->currentText().toStdString();
        }
        dialog->hide();
    }
}

// Renders every template into a PNG, into the folder MULDREX_GALLERY_DIR names
// or a temporary one; scripts/gallery draws the windows through their classes
// in the program's own gallery test.
TEST(Templates, EveryTemplateRendersOffscreen)
{
    const testing_support::ShippedTexts texts;
    QTemporaryDir temporary;
    // With MULDREX_GALLERY_DIR set the pictures are kept there; otherwise they go to the temporary
    // folder, removed when the test ends.
    const char* galleryDir = std::getenv("MULDREX_GALLERY_DIR");
    const QString folder = galleryDir ? QString::fromLocal8Bit(galleryDir) : temporary.path();
    // mkpath also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const std::uint32_t id : templateFiles()) {
        SCOPED_TRACE(testing::Message() << "template " << id);
        ui::TemplateError error;
        // A template that fails to load is reported with its reason, and the loop goes on to the
        // next file.
        const auto dialog = ui::loadTemplate(id, nullptr, &error);
        if (!dialog) {
            ADD_FAILURE() << error.reason.toStdString();
            continue;
        }
        // The size the layout asks for, at least the template size; not
        // limited to the offscreen screen as adjustSize() would be.
        dialog->resize(dialog->sizeHint().expandedTo(dialog->minimumSize()));
        dialog->show();
        QApplication::processEvents();
        // Renders the shown dialog and its children into a pixmap.
        const QPixmap picture = dialog->grab();
        // The picture must be at least the minimum size, so a window rendered smaller than its
        // template size fails.
        EXPECT_GE(picture.width(), dialog->minimumWidth());
        EXPECT_GE(picture.height(), dialog->minimumHeight());
        // Named by template id, as "<folder>/<id>.png", so a later run overwrites the same files.
        const QString file = QStringLiteral("%1/%2.png").arg(folder).arg(id);
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
        dialog->hide();
    }
}

} // namespace
} // namespace templates_test

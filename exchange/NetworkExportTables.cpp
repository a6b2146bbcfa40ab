/*
 * Holds the description of each section of the network export file in one static array, indexed by
 * the Section value. The writer reads each entry to build its query (table and key column), to
 * file result rows under their key (key position), and to name the elements of each written row
 * (columns, matched by result position). Later sections get their keys from fixed positions in the
 * rows of earlier ones, so the order of the column names here is part of the file format.
 */
#include "exchange/NetworkExportTables.h"

namespace NetworkExport {

// The array is built once, on the first call, and the returned reference stays valid for the life
// of the program.
const NetworkExportTable &table(Section section)
{
    static const NetworkExportTable tables[SectionCount] = {
        {QStringLiteral("STATION"), QStringLiteral("STATION"), QStringLiteral("id"), 0,
         {QStringLiteral("id"), QStringLiteral("name")}},
        {QStringLiteral("SUBSTATION"), QStringLiteral("SUBSTATION"), QStringLiteral("sbs_id"), 0,
         {QStringLiteral("sbs_id"), QStringLiteral("name"), QStringLiteral("bs_id")}},
        {QStringLiteral("LINE"), QStringLiteral("LINE"), QStringLiteral("l_id"), 0,
         {QStringLiteral("l_id"), QStringLiteral("name"), QStringLiteral("sbs_id"), QStringLiteral("sbs_id_2"),
          QStringLiteral("vlt_id")}},
        {QStringLiteral("VOLTAGE"), QStringLiteral("VOLTAGE"), QStringLiteral("vlt_id"), 0,
         {QStringLiteral("vlt_id"), QStringLiteral("name"), QStringLiteral("description")}},
        // Segments are looked up by their line.
        {QStringLiteral("LINESEGMENT"), QStringLiteral("LINESEGMENT"), QStringLiteral("l_id"), 2,
         {QStringLiteral("l_s_id"), QStringLiteral("name"), QStringLiteral("l_id"), QStringLiteral("length"),
          QStringLiteral("p_count"), QStringLiteral("t_w_id")}},
        {QStringLiteral("TYPEWIRES"), QStringLiteral("TYPEWIRES"), QStringLiteral("t_w_id"), 0,
         {QStringLiteral("t_w_id"), QStringLiteral("name"), QStringLiteral("mk_w_id"), QStringLiteral("sal"),
          QStringLiteral("sst"), QStringLiteral("mal"), QStringLiteral("mst"), QStringLiteral("dpr"),
          QStringLiteral("r20"), QStringLiteral("b"), QStringLiteral("dst"), QStringLiteral("maxtempinlongtime")}},
        {QStringLiteral("BETA_TABLE"), QStringLiteral("beta_table"), QStringLiteral("id"), 0,
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("val")}},
        {QStringLiteral("MARKWIRES"), QStringLiteral("MARKWIRES"), QStringLiteral("mk_w_id"), 0,
         {QStringLiteral("mk_w_id"), QStringLiteral("name"), QStringLiteral("description"),
          QStringLiteral("c_w_id")}},
        {QStringLiteral("CLASSWIRES"), QStringLiteral("classwires"), QStringLiteral("id"), 0,
         {QStringLiteral("id"), QStringLiteral("name")}},
        // Tasks are looked up by their line.
        {QStringLiteral("TASK"), QStringLiteral("TASK"), QStringLiteral("l_id"), 1,
         {QStringLiteral("task_id"), QStringLiteral("l_id"), QStringLiteral("l_segment"),
          QStringLiteral("scheme_id"), QStringLiteral("list_schemes_id"), QStringLiteral("opory"),
          QStringLiteral("vlt_id"), QStringLiteral("i_pt"), QStringLiteral("Xsys1"), QStringLiteral("Xsys2"),
          QStringLiteral("Rsys1"), QStringLiteral("Rsys2"), QStringLiteral("Rzaz1"), QStringLiteral("Rzaz2"),
          QStringLiteral("Rzem"), QStringLiteral("Upg1"), QStringLiteral("Upg2"), QStringLiteral("Xyd"),
          QStringLiteral("culc_rezalt"), QStringLiteral("data_calc"), QStringLiteral("user_who_calc"),
          QStringLiteral("Xpeak1"), QStringLiteral("Xpeak2"), QStringLiteral("currentFusion"),
          QStringLiteral("comment"), QStringLiteral("ParamSys1"), QStringLiteral("ParamSys2"),
          QStringLiteral("interface")}},
        {QStringLiteral("TRANSFORMATOR"), QStringLiteral("transformator"), QStringLiteral("id"), 0,
         {QStringLiteral("id"), QStringLiteral("delrecord_id"), QStringLiteral("name"), QStringLiteral("snom"),
          QStringLiteral("uvn"), QStringLiteral("usvn"), QStringLiteral("usn"), QStringLiteral("ussn"),
          QStringLiteral("unn"), QStringLiteral("usnn"), QStringLiteral("krpn_minus"), QStringLiteral("krpn_plus"),
          QStringLiteral("drpn"), QStringLiteral("ukz_vn"), QStringLiteral("ukz_sn"), QStringLiteral("ukz_nn"),
          QStringLiteral("pkz"), QStringLiteral("pxx"), QStringLiteral("ixx")}},
        {QStringLiteral("OPORY"), QStringLiteral("opory"), QStringLiteral("id"), 0,
         {QStringLiteral("id"), QStringLiteral("delrecord_id"), QStringLiteral("name"), QStringLiteral("us_id"),
          QStringLiteral("cep"), QStringLiteral("ab"), QStringLiteral("bc"), QStringLiteral("ca"),
          QStringLiteral("a0"), QStringLiteral("b0"), QStringLiteral("c0"), QStringLiteral("hab"),
          QStringLiteral("hac")}},
    };
    // section must be one of the twelve values before SectionCount, because the array has no entry
    // for SectionCount itself.
    return tables[section];
}

} // namespace NetworkExport

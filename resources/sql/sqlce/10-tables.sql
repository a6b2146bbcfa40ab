-- Tables of the reference books and the task archive.

CREATE TABLE [WINDSPEED] (
  [w_s_id] int IDENTITY (18,1) NOT NULL
, [name] nvarchar(256) NOT NULL
, [ball] int NOT NULL
, [min] float NOT NULL
, [max] float NOT NULL
, [avg] float NOT NULL
);
GO
CREATE TABLE [VOLTAGE] (
  [vlt_id] int IDENTITY (10,1) NOT NULL
, [name] nvarchar(10) NOT NULL
, [description] nvarchar(350) NULL
);
GO
CREATE TABLE [TYPE_SCHEME] (
  [t_sc_id] int IDENTITY (4,1) NOT NULL
, [name] nvarchar(256) NOT NULL
);
GO
CREATE TABLE [TROSWIRE] (
  [id] int IDENTITY (3,1) NOT NULL
, [t_w_id] int NOT NULL
, [I] nvarchar(500) NOT NULL
, [X] nvarchar(500) NOT NULL
, [R] nvarchar(500) NOT NULL
, [R1] int NOT NULL
, [R2] int NOT NULL
);
GO
CREATE TABLE [SUBSTATION] (
  [sbs_id] int IDENTITY (9,1) NOT NULL
, [name] nvarchar(300) NOT NULL
);
GO
CREATE TABLE [SCHEME] (
  [scheme_id] int IDENTITY (38,1) NOT NULL
, [name] nvarchar(10) NOT NULL
, [description] nvarchar(350) NOT NULL
, [img] image NULL
, [t_sc_id] int NOT NULL
, [numPosition] int NULL
);
GO
CREATE TABLE [RANGES] (
  [id] int NOT NULL
, [sname] nvarchar(50) NULL
, [parametr] nvarchar(100) NULL
, [defaultZnach] float NOT NULL
, [minZnach] float NOT NULL
, [maxZnach] float NOT NULL
);
GO
CREATE TABLE [NomDoc] (
  [id] int IDENTITY (5,1) NOT NULL
, [discription] nvarchar(1000) NULL
, [url] nvarchar(1000) NULL
);
GO
CREATE TABLE [MARKWIRES] (
  [mk_w_id] int IDENTITY (13,1) NOT NULL
, [name] nvarchar(20) NOT NULL
, [description] nvarchar(350) NULL
, [c_w_id] int NULL
);
GO
CREATE TABLE [TYPEWIRES] (
  [t_w_id] int IDENTITY (129,1) NOT NULL
, [name] nvarchar(256) NOT NULL
, [mk_w_id] int NOT NULL
, [SAl] float NOT NULL
, [Sst] float NOT NULL
, [mAl] float NOT NULL
, [mst] float NOT NULL
, [dpr] float NOT NULL
, [r20] float NOT NULL
, [b] float NOT NULL
, [dst] float NULL
, [maxTempInLongTime] float NULL
);
GO
CREATE TABLE [maps] (
  [id] int IDENTITY (107,1) NOT NULL
, [discription] nvarchar(350) NULL
, [urlmap] nvarchar(255) NULL
);
GO
CREATE TABLE [LINE] (
  [l_id] int IDENTITY (13,1) NOT NULL
, [name] nvarchar(256) NOT NULL
, [sbs_id] int NOT NULL
, [sbs_id_2] int NOT NULL
, [vlt_id] int NULL
);
GO
CREATE TABLE [TASK] (
  [task_id] int IDENTITY (297,1) NOT NULL
, [l_id] int NOT NULL
, [l_segment] ntext NOT NULL
, [scheme_id] int NOT NULL
, [list_schemes_id] ntext NULL
, [opory] ntext NULL
, [vlt_id] int NOT NULL
, [i_pt] float NOT NULL DEFAULT (((0)))
, [Xsys1] float NOT NULL DEFAULT (((0)))
, [Xsys2] float NOT NULL DEFAULT (((0)))
, [Rsys1] float NOT NULL DEFAULT (((0)))
, [Rsys2] float NOT NULL DEFAULT (((0)))
, [Rzaz1] float NOT NULL DEFAULT (((0)))
, [Rzaz2] float NOT NULL DEFAULT (((0)))
, [Rzem] float NOT NULL DEFAULT (((0)))
, [Upg1] float NOT NULL DEFAULT (((0)))
, [Upg2] float NOT NULL DEFAULT (((0)))
, [Xyd] ntext NULL
, [culc_rezalt] ntext NOT NULL
, [data_calc] datetime NOT NULL
, [user_who_calc] nvarchar(500) NOT NULL
, [Xpeak1] float NULL
, [Xpeak2] float NULL
, [currentFusion] float NULL
, [createComment] nvarchar(4000) NULL
, [ParamSys1] ntext NULL
, [ParamSys2] ntext NULL
, [Interface] ntext NULL
);
GO
CREATE TABLE [LINESEGMENT] (
  [l_s_id] int IDENTITY (33,1) NOT NULL
, [name] nvarchar(256) NOT NULL
, [l_id] int NOT NULL
, [length] float NOT NULL
, [p_count] int NOT NULL
, [t_w_id] int NOT NULL
);
GO
CREATE TABLE [CONFIG] (
  [id] int NOT NULL
, [presision] float NOT NULL
, [maxTime] float NOT NULL
, [nominTime] float NOT NULL
, [maxInTime] float NOT NULL
, [maxInRepit] float NOT NULL
, [fullResult] bit NOT NULL
, [ranges] bit NULL
, [backupDB] bit NULL
, [backupLog] bit NULL
, [log] bit NULL
, [autocrash] bit NULL
, [archiveday] int NULL
, [openXls] bit NULL
, [saveOnExit] int NULL
, [createComment] bit NULL
, [checkUpdate] bit NULL
, [periodUpdate] int NULL
, [lastUpdate] nvarchar(4000) NULL
, [valueOfDefault] bit NULL
);
GO
CREATE TABLE [classwires] (
  [id] int IDENTITY (14,1) NOT NULL
, [name] nvarchar(250) NOT NULL
);
GO
CREATE TABLE [beta_table] (
  [id] int IDENTITY (12,1) NOT NULL
, [name] nvarchar(250) NOT NULL
, [val] nvarchar(150) NULL
);
GO

-- Seed rows of the reference books: dictionaries of the calculation,
-- wire classes and brands, normative documents, maps and the demonstration network.

SET IDENTITY_INSERT [TYPE_SCHEME] ON;
INSERT INTO [TYPE_SCHEME] ([t_sc_id],[name]) VALUES (
1,N'Постоянный ток');
INSERT INTO [TYPE_SCHEME] ([t_sc_id],[name]) VALUES (
2,N'Переменный ток');
INSERT INTO [TYPE_SCHEME] ([t_sc_id],[name]) VALUES (
3,N'Трос');
SET IDENTITY_INSERT [TYPE_SCHEME] OFF;
GO
SET IDENTITY_INSERT [SCHEME] ON;
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
1,N'cF_F10',N'Фаза-фаза 1ВУ со стороны 1ПС','/Image/Schemes/cF_F10.png',1,3);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
2,N'cVstr',N'Встречное включение фаз','/Image/Schemes/cVstr.png',2,10);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
4,N'cF_F22',N'Фаза-фаза 2ВУ на 1ПС и 2ВУ на 2ПС','/Image/Schemes/cF_F22.png',1,9);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
5,N'cTZD',N'Трос-земля постоянный ток','/Image/Schemes/cTZD.png',3,2);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
6,N'cZmY',N'Однофазное КЗ с последовательным соединением трех фаз (змейка) на фазном напряжении','/Image/Schemes/cZmY.png',2,8);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
7,N'c2TZD',N'2 троса-земля постоянный ток','/Image/Schemes/c2TZD.png',3,3);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
8,N'cF_FZ10',N'Фаза-фаза с землей 1ВУ на 1ПС. Одна фаза шунтирована землей','/Image/Schemes/cF_FZ10.png',1,10);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
9,N'cF_F11',N'Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС','/Image/Schemes/cF_F11.png',1,5);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
10,N'cF_2F11',N'Фаза-2фазы 1ВУ на 1ПС и 1ВУ на 2ПС','/Image/Schemes/cF_2F11.png',1,8);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
11,N'cF_2FZ11',N'Фаза-2фазы с землей 1ВУ на 1ПС и 1ВУ на 2ПС. Две фазы шунтированы землей','/Image/Schemes/cF_2FZ11.png',1,14);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
12,N'cF_ZY',N'Однофазное КЗ (фаза-земля) на фазном напряжении','/Image/Schemes/cF_ZY.png',2,4);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
13,N'c3FKz',N'3-х фазное КЗ','/Image/Schemes/c3FKz.png',2,2);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
14,N'cF_F20',N'Фаза-фаза 2ВУ со стороны 1ПС','/Image/Schemes/cF_F20.png',1,4);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
15,N'c2TZW',N'2 троса-земля переменный ток (плавка на линейном напряжении)','/Image/Schemes/c2TZW.png',3,6);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
16,N'cZmD',N'Однофазное КЗ с последовательным соединением трех фаз (змейка) на линейном напряжении','/Image/Schemes/cZmD.png',2,9);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
17,N'cF_ZD',N'Однофазное КЗ (фаза-земля) на линейном напряжении','/Image/Schemes/cF_ZD.png',2,5);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
18,N'cF_Z10',N'Фаза-земля 1ВУ со стороны 1ПС','/Image/Schemes/cF_Z10.png',1,15);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
19,N'c3F_ZD',N'КЗ трех фаз на землю (3 фазы-земля) на линейном напряжении','/Image/Schemes/c3F_ZD.png',2,7);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
20,N'cF_2F22',N'Фаза-2фазы 2ВУ на 1ПС и 2ВУ на 2ПС','/Image/Schemes/cF_2F22.png',1,12);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
21,N'c2FKz',N'2-х фазное КЗ','/Image/Schemes/c2FKz.png',2,3);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
22,N'cF_2F10',N'Фаза-2фазы 1ВУ со стороны 1ПС','/Image/Schemes/cF_2F10.png',1,6);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
23,N'cTTW',N'Трос-трос переменный ток','/Image/Schemes/cTTW.png',3,4);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
24,N'c3F_ZY',N'КЗ трех фаз на землю (3 фазы-земля) на фазном напряжении','/Image/Schemes/c3F_ZY.png',2,6);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
25,N'cTZW',N'Трос-земля переменный ток (плавка на линейном напряжении)','/Image/Schemes/cTZW.png',3,5);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
26,N'cF_2F20',N'Фаза-2фазы 2ВУ со стороны 1ПС','/Image/Schemes/cF_2F20.png',1,7);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
27,N'cTTD',N'Трос-трос постоянный ток','/Image/Schemes/cTTD.png',3,1);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
28,N'cF_2FZ10',N'Фаза-2фазы с землей 1ВУ на 1ПС. Две фазы шунтированы землей','/Image/Schemes/cF_2FZ10.png',1,13);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
37,N'cF_FZ11',N'Фаза-фаза с землей 1ВУ на 1ПС и 1ВУ на 2ПС. Одна фаза шунтирована землей','/Image/Schemes/cF_FZ11.png',1,11);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
38,N'cAuto_DC',N'Автоматический выбор схемы плавки','',1,1);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
39,N'cCombo_DC',N'Комбинированная плавка','',1,2);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
40,N'cCombo_AC',N'Комбинированная плавка','',2,1);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
41,N'cTZW_UF',N'Трос-земля переменный ток (плавка на фазном напряжении)','/Image/Schemes/cTZW_UF.png',3,7);
INSERT INTO [SCHEME] ([scheme_id],[name],[description],[img],[t_sc_id],[numPosition]) VALUES (
42,N'c2TZW_UF',N'2 троса-земля переменный ток (плавка на фазном напряжении)','/Image/Schemes/c2TZW_UF.png',3,8);
SET IDENTITY_INSERT [SCHEME] OFF;
GO
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
1,N'Vv',N'Скорость ветра, м/с',5,0,32);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
2,N'Ang',N'Угол ветра, градус',45,0,180);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
3,N'Lgu',N'Длина гололедного участка, км',0,0,300);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
4,N'bg',N'Толщина стенки гололеда, см',1.5,0,4.5);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
5,N'gamma',N'Удельный вес гололеда, грамм/см3',0.9,0.01,0.9);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
6,N'T',N'Температура, оС',-5,-25,5);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
7,N'xSys1',N'Хсис1, Ом',0,0,2);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
8,N'xSys2',N'Хсис2, Ом',0,0,2);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
9,N'rSys1',N'Rсис1, Ом',0,0,2);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
10,N'rSys2',N'Rсис2, Ом',0,0,2);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
11,N'uLin1',N'Uлин1, кВ',0,7,14);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
12,N'uLin2',N'Uлин2, кВ',0,7,14);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
13,N'xReak1',N'Хреак1, кВ',0,0.1,1);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
14,N'xReak2',N'Xреак2, кВ',0,0.1,1);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
15,N'rZaz1',N'Rзаз1, Ом',0,0,15);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
16,N'rZaz2',N'Rзаз2, Ом',0,0,15);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
17,N'rUd',N'Rуд.зем., Ом/км',0,0,1);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
18,N'sAl',N'Сечение алюминия, мм2',0,35,1000);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
19,N'sMd',N'Сечение меди, мм2',0,10,400);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
20,N'sSt',N'Сечение стали, мм2',0,6,366);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
21,N'dprAl',N'Диаметр алюмин. провода, см',0,0.84,4.24);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
22,N'dprMd',N'Диаметр медного провода, см',0,0.36,2.25);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
23,N'mAl','Масса алюминия, кг/км ',0,94,2769);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
24,N'mSt',N'Масса стали, кг/км',0,48,2650);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
25,N'r20Al',N'Активное сопротивление алюминия, ом/км',0,0.029,0.85);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
26,N'r20Md',N'Активное сопротивление меди, ом/км',0,0.047,1.82);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
27,N'betaAl',N'Температурный коэф. алюминия',0.00403,0,0);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
28,N'betaMd',N'Температурный коэф. меди',0.00396,0,0);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
29,N'betaSt',N'Температурный коэф. стали',0.006,0,0);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
30,N'Vot',N'Скорость от, м/с',0,0,32);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
31,N'Vdo',N'Скорость до, м/c',0,0,35);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
32,N'Vsr',N'Средняя скорость, м/с',5,0,35);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
33,N'lenghtLine',N'Протяжённость, км',0,0.001,300);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
34,N'nWires',N'Кол-во проводов в фазе',1,1,8);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
35,N'dSt',N'Диаметр стального провода, см',0,0.3,4.25);
INSERT INTO [RANGES] ([id],[sname],[parametr],[defaultZnach],[minZnach],[maxZnach]) VALUES (
36,N'Lgu_pr',N'Длина гололедного участка, %',100,0,100);
GO
INSERT INTO [CONFIG] ([id],[presision],[maxTime],[nominTime],[maxInTime],[maxInRepit],[fullResult],[ranges],[backupDB],[backupLog],[log],[autocrash],[archiveday],[openXls],[saveOnExit],[createComment],[checkUpdate],[periodUpdate],[lastUpdate],[valueOfDefault]) VALUES (
0,0.1,120,40,90,120,0,1,1,1,1,0,30,1,2,NULL,0,30,NULL,NULL);
GO
SET IDENTITY_INSERT [WINDSPEED] ON;
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
1,N'Штиль',0,0,0.2,0);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
2,N'Тихий ветер',1,0.3,1.5,1);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
3,N'Легкий ветер',2,1.6,3.3,2);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
4,N'Слабый ветер',3,3.4,5.4,5);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
9,N'Умеренный ветер',4,5.5,7.9,7);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
10,N'Свежий ветер',5,8,10,9);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
11,N'Сильный ветер',6,10.1,13.1,12);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
12,N'Крепкий ветер',7,13.2,17.1,15);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
13,N'Шторм',8,17.2,20.7,19);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
14,N'Сильный Шторм',9,20.8,24.4,23);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
15,N'Буря',10,24.5,28.5,27);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
16,N'Сильная буря',11,28.6,32,31);
INSERT INTO [WINDSPEED] ([w_s_id],[name],[ball],[min],[max],[avg]) VALUES (
17,N'Ураган',12,32,90,61);
SET IDENTITY_INSERT [WINDSPEED] OFF;
GO
SET IDENTITY_INSERT [VOLTAGE] ON;
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
2,N'10',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
3,N'35',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
4,N'110',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
5,N'220',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
7,N'330',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
8,N'500',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
9,N'0.4',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
10,N'6',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
11,N'150',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
12,N'500',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
13,N'750',N'-');
INSERT INTO [VOLTAGE] ([vlt_id],[name],[description]) VALUES (
14,N'1150',N'-');
SET IDENTITY_INSERT [VOLTAGE] OFF;
GO
SET IDENTITY_INSERT [classwires] ON;
INSERT INTO [classwires] ([id],[name]) VALUES (
1,N'Фазный провод алюминиевый');
INSERT INTO [classwires] ([id],[name]) VALUES (
2,N'Фазный провод сталеалюминиевый');
INSERT INTO [classwires] ([id],[name]) VALUES (
3,N'Фазный провод медный');
INSERT INTO [classwires] ([id],[name]) VALUES (
4,N'Трос');
INSERT INTO [classwires] ([id],[name]) VALUES (
5,N'Фазные провод стальной');
SET IDENTITY_INSERT [classwires] OFF;
GO
SET IDENTITY_INSERT [MARKWIRES] ON;
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
1,N'М',N'Медный провод',3);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
2,N'С',N'Трос стальной',4);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
3,N'А',N'Алюминиевый провод',1);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
4,N'ПС',N'Провод стальной',4);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
5,N'АС',N'Алюминиевый провод со стальным сердечником',2);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
11,N'АЖС',N'Алюминиевый провод со стальным сердечником',2);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
12,N'ОКГТ-Ц',N'Грозозашитный трос с центральным оптическим модулем',4);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
13,N'ОКГТ-С',N'Грозозашитный трос с оптическим модулем в скрутке',4);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
14,N'ТК',N'Трос стальной',4);
INSERT INTO [MARKWIRES] ([mk_w_id],[name],[description],[c_w_id]) VALUES (
15,N'ГТК',N'Грозозашитный трос коррозионностойкий',4);
SET IDENTITY_INSERT [MARKWIRES] OFF;
GO
SET IDENTITY_INSERT [beta_table] ON;
INSERT INTO [beta_table] ([id],[name],[val]) VALUES (
1,N'4;2',N'0,006');
INSERT INTO [beta_table] ([id],[name],[val]) VALUES (
2,N'1;2',N'0,00403');
INSERT INTO [beta_table] ([id],[name],[val]) VALUES (
3,N'3',N'0,00396');
INSERT INTO [beta_table] ([id],[name],[val]) VALUES (
4,N'1;2',N'0,0036');
SET IDENTITY_INSERT [beta_table] OFF;
GO
SET IDENTITY_INSERT [NomDoc] ON;
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
1,N'Реестр оборудования, технологий, материалов и систем, допущенных к применению на объектах ПАО «ФСК ЕЭС» и ПАО «Россети»',N'Reestr_FSK.pdf');
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
2,N'Правила устройства электроустановок по состоянию на 1 февраля 2008 года',N'PUE.pdf');
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
3,N'РД 34.20.511 ч. 1 Методические указания по плавке гололеда переменным током',N'PD3420511ch1.doc');
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
4,N'РД 34.20.511 ч. 2 Методические указания по плавке гололеда постоянным током',N'PD3420511ch2.doc');
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
5,N'Приказ Минэнерго России от 19.12.2018 № 1185 «Об утверждении требований к плавке гололеда на проводах и грозозащитных тросах линий электропередачи»',N'Prikaz_ME_1185.pdf');
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
6,N'ГОСТ Р 59965-2021 Единая энергетическая система и изолированно работающие энергосистемы. Плавка гололеда на проводах и грозозащитных тросах линий электропередачи. Требования (введен в действие с 01.03.2022)',N'GOST 59965-2021.pdf');
INSERT INTO [NomDoc] ([id],[discription],[url]) VALUES (
7,N'Справочно-техническая информация о грозотросах от заводов-изготовителей.xlsx',N'Справочно_техническая_информация_о_грозотросах_от_заводов_изготовителей.xlsx');
SET IDENTITY_INSERT [NomDoc] OFF;
GO
SET IDENTITY_INSERT [maps] ON;
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
100,N'Районирование территории острова Сахалин по расчетному значению веса снегового покрова',N'1а.gif');
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
101,N'Районирование территории горного Кавказа по толщине стенке гололёда',N'4а.gif');
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
102,N'Районирование территории приморского края и острова Сахалин по толщине стенки гололёда',N'4б.gif');
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
103,N'Районирование северной части европейской территории Российской федерации по толщине стенки гололёда на высоте 200 м',N'4в.gif');
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
104,N'Районирование северной части европейской территории Российской федерации по толщине стенки гололёда на высоте 300 м',N'4г.gif');
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
105,N'Районирование северной части европейской территории Российской федерации по толщине стенки гололёда на высоте 400 м',N'4д.gif');
INSERT INTO [maps] ([id],[discription],[urlmap]) VALUES (
106,N'Районирование территории Российской федерации по толщине стенки гололёда',N'fullmap.gif');
SET IDENTITY_INSERT [maps] OFF;
GO
SET IDENTITY_INSERT [SUBSTATION] ON;
INSERT INTO [SUBSTATION] ([sbs_id],[name]) VALUES (
2,N'Западная');
INSERT INTO [SUBSTATION] ([sbs_id],[name]) VALUES (
3,N'Восточная');
SET IDENTITY_INSERT [SUBSTATION] OFF;
GO
SET IDENTITY_INSERT [LINE] ON;
INSERT INTO [LINE] ([l_id],[name],[sbs_id],[sbs_id_2],[vlt_id]) VALUES (
4,N'Восточная-Западная 220 кВ',3,0,5);
INSERT INTO [LINE] ([l_id],[name],[sbs_id],[sbs_id_2],[vlt_id]) VALUES (
5,N'Восточная-Северная 110 кВ',3,0,4);
INSERT INTO [LINE] ([l_id],[name],[sbs_id],[sbs_id_2],[vlt_id]) VALUES (
6,N'Восточная-Северная Трос',3,0,4);
INSERT INTO [LINE] ([l_id],[name],[sbs_id],[sbs_id_2],[vlt_id]) VALUES (
12,N'Западная-Южная 330 кВ',2,0,7);
SET IDENTITY_INSERT [LINE] OFF;
GO
SET IDENTITY_INSERT [LINESEGMENT] ON;
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
7,N'Восточная-Завод',4,11.67,1,1);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
8,N'Завод-Песчанка',4,20,1,2);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
25,N'Песчанка-Западная',4,10,1,24);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
28,N'Восточная-Лесхоз',5,15.7,1,13);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
29,N'Лесхоз-Северная',5,22.4,1,12);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
30,N'Восточная-Лесхоз Трос',6,15.7,1,88);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
31,N'Лесхоз-Северная Трос',6,22.4,1,5);
INSERT INTO [LINESEGMENT] ([l_s_id],[name],[l_id],[length],[p_count],[t_w_id]) VALUES (
32,N'ПС Западная - ПС Южная',12,22.7,2,22);
SET IDENTITY_INSERT [LINESEGMENT] OFF;
GO

SET IDENTITY_INSERT [TYPEWIRES] ON;
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
1,N'АС-300/48',5,300,48,814,374,2.41,0.1,2,0.89,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
2,N'АС-300/66',5,300,66,794,515,2.45,0.102,2,1.05,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
3,N'АС-35/6',5,35,6,102,48,0.84,0.799,2,0.28,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
4,N'АС-50/8',5,50,8,133,63,0.96,0.612,2,0.32,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
5,N'С-50',2,0,50,0,389,0.92,3.2,1,0,250.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
6,N'АС-70/11',5,70,11,188,88,1.14,0.434,2,0.38,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
7,N'АС-70/72',5,70,72,189,565,1.54,0.431,2,1.1,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
8,N'АС-95/16',5,95,16,263,124,1.35,0.309,2,0.45,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
9,N'АС-95/141',5,95,141,252,1103,1.98,0.323,2,1.54,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
10,N'АС-150/19',5,150,19,408,147,1.68,0.199,2,0.55,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
11,N'АС-150/24',5,150,24,411,189,1.71,0.198,2,0.63,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
12,N'АС-120/19',5,120,19,325,147,1.52,0.25,2,0.56,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
13,N'АС-120/27',5,120,27,314,208,1.54,0.259,2,0.66,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
14,N'АС-150/34',5,150,34,405,268,1.75,0.201,2,0.75,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
16,N'АС-185/24',5,185,24,516,189,1.89,0.158,2,0.63,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
17,N'АС-185/29',5,185,29,499,227,1.88,0.163,2,0.69,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
18,N'АС-185/43',5,185,43,510,337,1.96,0.159,2,0.84,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
20,N'АС-185/128',5,185,128,516,1001,2.31,0.158,2,1.47,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
21,N'АС-205/27',5,205,27,565,208,1.98,0.144,2,0.66,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
22,N'АС-240/39',5,240,39,651,302,2.16,0.125,2,0.8,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
23,N'АС-240/56',5,240,56,665,440,2.24,0.122,2,0.96,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
24,N'АС-300/39',5,300,39,830,302,2.4,0.098,2,0.8,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
25,N'АС-300/67',5,300,67,794,523,2.45,0.102,2,1.05,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
26,N'АС-300/204',5,300,204,822,1596,2.92,0.099,2,1.85,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
28,N'АС-330/30',5,330,30,924,228,2.48,0.0881,2,0.69,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
29,N'АС-330/43',5,330,43,916,337,2.52,0.0889,2,0.84,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
30,N'АС-400/18',5,400,18,1051,147,2.6,0.0774,2,0.56,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
32,N'АС-400/22',5,400,22,1087,172,2.66,0.0749,2,0.6,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
33,N'АС-400/51',5,400,51,1087,400,2.75,0.0749,2,0.92,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
34,N'АС-400/64',5,400,64,1076,497,2.77,0.0756,2,1.02,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
35,N'АС-400/93',5,400,93,1120,729,2.91,0.0727,2,1.25,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
37,N'АС-450/56',5,450,56,1197,440,2.88,0.068,2,0.96,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
38,N'АС-500/26',5,500,26,1385,208,3.0,0.0588,2,0.66,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
39,N'АС-500/27',5,500,27,1327,208,2.94,0.0613,2,0.66,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
41,N'АС-500/64',5,500,64,1351,497,3.06,0.0602,2,1.02,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
42,N'АС-500/336',5,500,336,1351,2629,3.75,0.0602,2,2.35,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
43,N'АС-550/71',5,550,71,1514,555,3.24,0.0537,2,1.08,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
45,N'АС-600/72',5,600,72,1600,565,3.32,0.0509,2,1.1,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
46,N'АС-650/79',5,650,79,1749,617,3.47,0.0465,2,1.15,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
47,N'АС-700/86',5,700,86,1895,672,3.62,0.0429,2,1.2,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
49,N'АС-750/93',5,750,93,2063,729,3.77,0.0394,2,1.25,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
50,N'АС-800/105',5,800,105,2264,821,3.97,0.0359,2,1.33,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
52,N'АС-1000/56',5,1000,56,2766,440,4.24,0.0294,2,0.96,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
53,N'АЖС-70/39',11,70,39,182,302,1.33,0.509,4,0.8,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
54,N'М-10',1,10,0,88,0,0.36,1.82,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
55,N'М-25',1,25,0,219,0,0.63,0.74,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
56,N'М-35',1,35,0,312,0,0.75,0.54,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
57,N'М-50',1,50,0,449,0,0.9,0.39,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
58,N'М-70',1,70,0,619,0,1.07,0.28,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
59,N'М-95',1,95,0,846,0,1.25,0.2,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
60,N'М-120',1,120,0,1061,0,1.4,0.158,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
61,N'М-150',1,150,0,1342,0,1.58,0.123,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
62,N'М-185',1,185,0,1647,0,1.75,0.103,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
63,N'М-240',1,240,0,2066,0,1.96,0.078,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
64,N'М-300',1,300,0,2614,0,2.21,0.062,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
65,N'М-400',1,400,0,3607,0,2.59,0.047,3,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
70,N'А-35',3,35,0,94,0,0.75,0.849,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
71,N'А-50',3,50,0,136,0,0.9,0.59,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
72,N'А-70',3,70,0,190,0,1.07,0.421,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
73,N'А-95',3,95,0,253,0,1.23,0.316,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
74,N'А-120',3,120,0,321,0,1.4,0.25,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
75,N'А-150',3,150,0,406,0,1.58,0.197,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
76,N'А-185',3,185,0,501,0,1.75,0.16,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
77,N'А-240',3,240,0,655,0,2.0,0.122,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
78,N'А-300',3,300,0,789,0,2.21,0.101,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
79,N'А-350',3,350,0,948,0,2.42,0.0844,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
80,N'А-400',3,400,0,1082,0,2.56,0.0739,2,0,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
88,N'С-35',2,0,35,0,272,0.78,4.75,1,0,250.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
98,N'С-70',2,0,70,0,544,1.1,2.25,1,0,250.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
115,N'АС-240/32',5,240,32,673,248,2.16,0.121,2,0.72,90.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
129,N'С-100',2,0,100,0,777,1.3,1.58,1,0,250.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
130,N'ОКГТ-Ц-35',12,0,36.1,0,201,0.82,2.444,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
131,N'ОКГТ-Ц-50',12,0,52.4,0,292,0.96,1.684,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
132,N'ОКГТ-Ц-70',12,0,71.3,0,397,1.1,1.237,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
133,N'ОКГТ-Ц-100',12,0,98.6,0,549,1.3,0.895,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
134,N'ОКГТ-С-75',13,0,75.1,0,468,1.22,0.867,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
135,N'ОКГТ-С-100',13,0,100.8,0,628,1.4,0.646,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
136,N'ОКГТ-С-150',13,0,148.9,0,928,1.7,0.437,1,0,85.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
137,N'ГТК-50',15,0,50.0,0,333,0.91,1.719,1,0,250.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
138,N'ГТК-70',15,0,70.9,0,472,1.1,1.212,1,0,250.0);
GO
INSERT INTO [TYPEWIRES] ([t_w_id],[name],[mk_w_id],[SAl],[Sst],[mAl],[mst],[dpr],[r20],[b],[dst],[maxTempInLongTime]) VALUES (
139,N'ГТК-100',15,0,99.3,0,661,1.3,0.866,1,0,250.0);
GO
SET IDENTITY_INSERT [TYPEWIRES] OFF;
GO

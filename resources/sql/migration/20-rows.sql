-- Schema version, the electric network of the demonstration substations,
-- the roles and the administrator (its password is kept as an argon2id hash).
INSERT INTO TUNING (db_version) VALUES ('102');
INSERT INTO STATION (name) VALUES ('Региональный филиал сетевой компании');
INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) VALUES ('Администратор', true, true, true, true, true, true, true, true, true, true, true);
INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) VALUES ('Технолог ЦУС', true, true, true, true, true, true, true, true, true, true, false);
INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) VALUES ('Диспетчер ЦУС', false, false, true, true, false, true, true, true, true, true, false);
INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) VALUES ('Технолог ПО', true, true, true, true, true, true, true, true, true, true, false);
INSERT INTO UsersRole (Name, IsSysCreate, IsSysEdit, IsSysRead, IsSysPrint, IsSysDelete, IsCalcCreate, IsCalcEdit, IsCalcRead, IsCalcPrint, IsCalcDelete, IsAdmin) VALUES ('Диспетчер ПО', false, false, true, true, false, true, true, true, true, true, false);
INSERT INTO Users (UserName, FirstName, LastName, SecondName, Position, Password, UserRole, UserLan) VALUES ('admin', 'Администратор', 'Администратор', 'Администратор', 'Администратор', '$argon2id$v=19$m=65536,t=2,p=1$wlTgpBUZE/nIRBV86dLVAw$SyiZKxeBtnXpxP3qAA7H6xkHxTmi0f94/15YswuBFb8', 1, 0);

-- Substations belong to an electric network; the existing ones to the first.
alter table substation add bs_id int NOT NULL default(1);

#pragma once

class Node;
class CraftTabs;

// The workbench panel "Workbench" under parent: the parts and level, the upgrade, and the
// content's recipe groups, one page "Groups/PageN" per group behind the tabs "GroupTabs/LevelN";
// on each page the cover "BlockN" hides the group "GroupN" until the workbench passes level N.
CraftTabs& AddWorkbenchPanel(Node& parent);

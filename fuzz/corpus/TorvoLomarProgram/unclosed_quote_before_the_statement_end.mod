MODULE m
PROC r()
    MoveL p10,v100,fine,tool0\WObj:="wobj1;
ENDPROC
ENDMODULE
